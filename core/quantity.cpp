/*
 * Works out what kind of value an operation gives and carries it out exactly, by one of two
 * routes. Combine takes any size: it asks KindOf for the result's kind, turns a bare operand into
 * inches where the kinds call for it, and computes on rationals. SmallApply does the same
 * arithmetic on machine words, knows nothing of kinds or scaling, and gives up when a term grows
 * too large. ToSmall and ToRational convert between the two forms.
 */
#include "quantity.h"

#include <utility>

#include "big_natural_arithmetic.h"
#include "ondrel/core/gcd.h"
#include "rational_arithmetic.h"

namespace ondrel::core {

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
        // A ratio was turned away above, so the operand that isn't a length is bare and stands for
        // one.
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
        // A bare number over a length is read as a length itself, so the two make a ratio; a ratio
        // can't be read so.
        if (left == Kind::Ratio) return Errc::RatioByLength;
        result = Kind::Ratio;
        scaleLeft = left == Kind::Bare;
      } else {
        // A bare divisor stays a plain number here: a length over a bare 2 is half that length,
        // with no scaling.
        result = leftLength                                  ? Kind::Length
                 : left == Kind::Bare && right == Kind::Bare ? Kind::Bare
                                                             : Kind::Ratio;
      }
      return Errc::Ok;
  }
  return Errc::Ok;
}

// Terms are tested as they stand, without reducing, so a fraction with large terms is refused even
// if it would reduce to small ones. On false, `small` is untouched.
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

bool SmallApply(Operator op, SmallValue& left, const SmallValue& right) {
  using U128 = unsigned __int128;
  const std::uint64_t p = left.numerator, q = left.denominator;
  const std::uint64_t r = right.numerator, s = right.denominator;
  U128 numerator, denominator;
  bool negative;
  if (op == Operator::Plus || op == Operator::Minus) {
    // Subtraction is addition with the right sign flipped, so one path serves both.
    const bool rightNegative = right.negative != (op == Operator::Minus);
    // Like denominators, or one a multiple of the other as decimals' powers of ten are, need
    // one division or none.
    std::uint64_t sOverD = 1, qOverD = 1;
    if (q < s && s % q == 0) {
      sOverD = s / q;
    } else if (s < q && q % s == 0) {
      qOverD = q / s;
    } else if (q != s) {
      // Each numerator is scaled by the other denominator over their common divisor. For 1/4 + 1/6
      // the divisor is 2, the factors are 3 and 2, and the sum is (3 + 2) / (2 * 6) = 5/12.
      const std::uint64_t d = Gcd(q, s);
      sOverD = s / d;
      qOverD = q / d;
    }
    const U128 x = U128{p} * sOverD, y = U128{r} * qOverD;
    negative = left.negative;
    if (left.negative == rightNegative) {
      numerator = x + y;
    } else if (x >= y) {
      // With unlike signs the smaller is taken from the larger, as unsigned values can't go below
      // zero, and the larger gives the sign: 1/4 - 1/2 has x = 1, y = 2 and gives -1/4.
      numerator = x - y;
    } else {
      numerator = y - x;
      negative = rightNegative;
    }
    denominator = U128{qOverD} * s;
  } else if (op == Operator::Times) {
    numerator = U128{p} * r;
    denominator = U128{q} * s;
    negative = left.negative != right.negative;
  } else {
    numerator = U128{p} * s;
    // A zero `right` would make this denominator zero and still pass the limit test, so the caller
    // must rule it out first.
    denominator = U128{q} * r;
    negative = left.negative != right.negative;
  }
  if (numerator >= kSmallLimit || denominator >= kSmallLimit) return false;
  // The limit test comes before these casts, so they lose no bits, and `left` is written only on
  // success.
  left = {static_cast<std::uint64_t>(numerator), static_cast<std::uint64_t>(denominator),
          negative && numerator != 0};
  return true;
}

const Rational& BareUnit::Inches() {
  if (!known_) {
    // "1" read as a value that names no unit: the reader's own scale, so there is one table.
    const ReadResult one = Read("1", options_);
    // Reduced once, so that later products start from the smallest terms.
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
  // Tested after the kinds, so a ratio over a zero length reports RatioByLength, not division by
  // zero.
  if (op == Operator::Divide && right.value.numerator.IsZero()) return Errc::DivisionByZero;
  // When bare values are already inches, the product would change nothing and is left out.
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
  // Set last, so that value and kind change together or not at all.
  left.kind = kind;
  return Errc::Ok;
}

}  // namespace ondrel::core
