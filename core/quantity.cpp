#include "quantity.h"

#include <utility>

#include "big_natural_arithmetic.h"
#include "rational_arithmetic.h"

namespace ondrel::core {
namespace {

// The kind of `left op right`, or the fault; `scaleLeft` and `scaleRight` say which bare
// operand stands for a length in the unit of bare values.
Errc KindOf(Operator op, Kind left, Kind right, Kind& result, bool& scaleLeft, bool& scaleRight) {
  scaleLeft = scaleRight = false;
  const bool leftLength = left == Kind::Length, rightLength = right == Kind::Length;
  switch (op) {
    case Operator::Plus:
    case Operator::Minus:
      if (left == right) {
        result = left;
      } else if (leftLength || rightLength) {
        if (left == Kind::Ratio || right == Kind::Ratio) return Errc::RatioWithLength;
        result = Kind::Length;
        scaleLeft = !leftLength;
        scaleRight = !rightLength;
      } else {
        result = Kind::Ratio;
      }
      return Errc::Ok;
    case Operator::Times:
      if (leftLength && rightLength) return Errc::LengthTimesLength;
      result = leftLength || rightLength                   ? Kind::Length
               : left == Kind::Bare && right == Kind::Bare ? Kind::Bare
                                                           : Kind::Ratio;
      return Errc::Ok;
    case Operator::Divide:
      if (rightLength) {
        if (left == Kind::Ratio) return Errc::RatioByLength;
        result = Kind::Ratio;
        scaleLeft = left == Kind::Bare;
      } else {
        result = leftLength                                  ? Kind::Length
                 : left == Kind::Bare && right == Kind::Bare ? Kind::Bare
                                                             : Kind::Ratio;
      }
      return Errc::Ok;
  }
  return Errc::Ok;
}

}  // namespace

const Rational& BareUnit::Inches() {
  if (!known_) {
    // "1" read as a value that names no unit: the reader's own scale, so there is one table.
    const ReadResult one = Read("1", options_);
    inches_ = Reduced(one.inches);
    known_ = true;
  }
  return inches_;
}

Errc Combine(Operator op, Quantity& left, const Quantity& right, BareUnit& unit) noexcept {
  Kind kind = Kind::Bare;
  bool scaleLeft = false, scaleRight = false;
  if (const Errc ec = KindOf(op, left.kind, right.kind, kind, scaleLeft, scaleRight);
      ec != Errc::Ok) {
    return ec;
  }
  if (op == Operator::Divide && right.value.numerator.IsZero()) return Errc::DivisionByZero;
  scaleLeft = scaleLeft && unit.Scales();
  scaleRight = scaleRight && unit.Scales();
  try {
    // The operands as the kinds take them; `left` changes only once the result is known.
    Rational scaledLeft, scaledRight;
    if (scaleLeft) scaledLeft = Product(left.value, unit.Inches());
    if (scaleRight) scaledRight = Product(right.value, unit.Inches());
    const Rational& l = scaleLeft ? scaledLeft : left.value;
    const Rational& r = scaleRight ? scaledRight : right.value;
    switch (op) {
      case Operator::Plus:
        left.value = Sum(l, r);
        break;
      case Operator::Minus:
        left.value = Sum(l, Negated(r));
        break;
      case Operator::Times:
        left.value = Product(l, r);
        break;
      case Operator::Divide:
        left.value = Quotient(l, r);
        break;
    }
  } catch (const TooLarge&) {
    return Errc::TooLarge;
  }
  left.kind = kind;
  return Errc::Ok;
}

}  // namespace ondrel::core
