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
  Rational value;  // in lowest terms; a length in inches, a bare number as written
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

// left = left op right, by the kinds table in expression.h; on a fault `left` stays as it was:
// a kind that does not fit, Errc::DivisionByZero, Errc::TooLarge.
Errc Combine(Operator op, Quantity& left, const Quantity& right, BareUnit& unit) noexcept;

}  // namespace ondrel::core
