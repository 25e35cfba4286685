#include "ondrel/core/internal/quantity.h"

#include <utility>

#include "ondrel/core/gcd.h"
#include "ondrel/core/internal/big_natural_arithmetic.h"
#include "ondrel/core/internal/rational_arithmetic.h"

namespace ondrel::core {

bool ToSmall(const Rational& r, SmallValue& small) {
  if (!r.numerator.FitsU64() || !r.denominator.FitsU64()) return false;
  const std::uint64_t n = r.numerator.ToU64(), d = r.denominator.ToU64();
  if (n >= kSmallLimit || d >= kSmallLimit) return false;
  small = {n, d, r.negative && n != 0};
  return true;
}

Rational ToRational(const SmallValue& small) {
  Rational r;
  r.negative = small.negative;
  r.numerator = BigNatural(small.numerator);
  r.denominator = BigNatural(small.denominator);
  return r;
}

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
  const auto apply = [&](const Rational& l, const Rational& r) {
    switch (op) {
      case Operator::Plus:
        return Sum(l, r);
      case Operator::Minus:
        return Sum(l, Negated(r));
      case Operator::Times:
        return Product(l, r);
      case Operator::Divide:
        break;
    }
    return Quotient(l, r);
  };
  try {
    // The operands as the kinds take them; `left` changes only once the result is known.
    if (scaleLeft) {
      left.value = apply(Product(left.value, unit.Inches()), right.value);
    } else if (scaleRight) {
      left.value = apply(left.value, Product(right.value, unit.Inches()));
    } else {
      left.value = apply(left.value, right.value);
    }
  } catch (const TooLarge&) {
    return Errc::TooLarge;
  }
  left.kind = kind;
  return Errc::Ok;
}

}  // namespace ondrel::core
