// A value with its kind, and the four operations on such values that the kinds allow: the one
// table behind expressions and totals. Each call is exact and returns its fault as a code.
#pragma once

#include <cstdint>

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
Errc KindOf(Operator op, Kind left, Kind right, Kind& result, bool& scaleLeft, bool& scaleRight);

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
bool SmallApply(Operator op, SmallValue& left, const SmallValue& right);

// left = left op right, by the kinds table in expression.h; on a fault `left` stays as it was:
// a kind that does not fit, Errc::DivisionByZero, Errc::TooLarge.
Errc Combine(Operator op, Quantity& left, const Quantity& right, BareUnit& unit) noexcept;

}  // namespace ondrel::core
