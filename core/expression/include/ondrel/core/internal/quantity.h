// A value with its kind, and the four operations on such values that the kinds allow: the one
// table behind expressions and totals. Each call is exact and returns its fault as a code.
#pragma once

#include <cstdint>
#include <string_view>

#include "ondrel/core/gcd.h"

#include "ondrel/core/errc.h"
#include "ondrel/core/expression.h"
#include "ondrel/core/notation.h"
#include "ondrel/core/rational.h"

namespace ondrel::core {

struct Quantity {
  Rational value;  // exact, not always reduced; a length in inches, a bare number as written
  Kind kind = Kind::Bare;
};

enum class Operator : std::uint8_t { Plus, Minus, Times, Divide };

// The inches of one unit of bare values, as the reader scales a value that names no unit.
class BareUnit {
 public:
  explicit BareUnit(const ReadOptions& options) : options_(options) {}
  bool Scales() const { return options_.unit != Unit::Inch; }
  const Rational& Inches();  // found once, when first asked for

 private:
  const ReadOptions& options_;
  Rational inches_;
  bool known_ = false;
};

// The kind of `left op right` by the kinds table in expression.h, or its fault; `scaleLeft` and
// `scaleRight` say which bare operand stands for a length in the unit of bare values.
inline Errc KindOf(Operator op, Kind left, Kind right, Kind& result, bool& scaleLeft,
                   bool& scaleRight) {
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

// A number whose terms are below 2^62, on machine words: most values and most results, kept off
// BigNatural's wide arithmetic. Zero is never negative.
struct SmallValue {
  std::uint64_t numerator = 0;
  std::uint64_t denominator = 1;  // never zero
  bool negative = false;
};
inline constexpr std::uint64_t kSmallLimit = std::uint64_t{1} << 62;

// Whether `r` fits a SmallValue, and then `small` holds it.
bool ToSmall(const Rational& r, SmallValue& small);
Rational ToRational(const SmallValue& small);

// left = left op right (for Divide, right is not zero) when the result's terms stay below
// 2^62 without reducing; false, `left` unchanged, when they do not. Products of terms below
// 2^62 fit 128 bits, so nothing here can overflow.
inline bool SmallApply(Operator op, SmallValue& left, const SmallValue& right) {
  using U128 = unsigned __int128;
  const std::uint64_t p = left.numerator, q = left.denominator;
  const std::uint64_t r = right.numerator, s = right.denominator;
  U128 numerator, denominator;
  bool negative;
  if (op == Operator::Plus || op == Operator::Minus) {
    const bool rightNegative = right.negative != (op == Operator::Minus);
    // Like denominators, or one a multiple of the other as decimals' powers of ten are, need
    // one division or none.
    std::uint64_t sOverD = 1, qOverD = 1;
    if (q < s && (s / q) * q == s) {
      sOverD = s / q;
    } else if (s < q && (q / s) * s == q) {
      qOverD = q / s;
    } else if (q != s) {
      const std::uint64_t d = Gcd(q, s);
      sOverD = s / d;
      qOverD = q / d;
    }
    const U128 x = U128{p} * sOverD, y = U128{r} * qOverD;
    negative = left.negative;
    if (left.negative == rightNegative) {
      numerator = x + y;
    } else if (x >= y) {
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
    denominator = U128{q} * r;
    negative = left.negative != right.negative;
  }
  if (numerator >= kSmallLimit || denominator >= kSmallLimit) return false;
  left = {static_cast<std::uint64_t>(numerator), static_cast<std::uint64_t>(denominator),
          negative && numerator != 0};
  return true;
}

// Evaluate, with a result that fits machine words left in `words` as it is, not reduced, and
// `onWords` true; the result's value is then empty. Otherwise the same as Evaluate.
ExpressionResult Evaluate(std::string_view text, const ReadOptions& options, SmallValue& words,
                          bool& onWords) noexcept;

// left = left op right, by the kinds table in expression.h; on a fault `left` stays as it was:
// a kind that does not fit, Errc::DivisionByZero, Errc::TooLarge.
Errc Combine(Operator op, Quantity& left, const Quantity& right, BareUnit& unit) noexcept;

}  // namespace ondrel::core
