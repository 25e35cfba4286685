// A value with its kind, and the four operations on such values that the kinds allow: the one
// table behind expressions and totals. Each call is exact and returns its fault as a code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ondrel/core/errc.h"
#include "ondrel/core/expression.h"
#include "ondrel/core/internal/exact.h"
#include "ondrel/core/internal/read_exact.h"
#include "ondrel/core/notation.h"
#include "ondrel/core/rational.h"

namespace ondrel::core {
inline namespace v4 {

struct Quantity {
  Exact value;  // not always reduced; a length in inches, a bare number as written
  Kind kind = Kind::Bare;
};

enum class Operator : std::uint8_t { Plus, Minus, Times, Divide };

// The inches of one unit of bare values, as the reader scales a value that names no unit: worked
// out only when a bare value is scaled, not for every line that names its units.
class BareUnit {
 public:
  explicit BareUnit(const ReadOptions& options) : unit_(options.unit) {}
  bool Scales() const { return unit_ != Unit::Inch; }
  Exact Inches() const { return InchesIn(unit_); }

 private:
  Unit unit_;
};

// The kind of `left op right` by the kinds table in expression.h, or its fault; `scaleLeft` and
// `scaleRight` say which bare operand stands for a length in the unit of bare values.
constexpr Errc KindOf(Operator op, Kind left, Kind right, Kind& result, bool& scaleLeft,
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

// Evaluate's work, for the core's stages; `options` must be valid (IsValid). The value into
// `result` as the stages take it, exact, not reduced while it fits words, with its kind; or
// false, `result` as it was and the fault, at its column and its place in bytes, into `fault`.
// The result is written once, where the caller keeps it.
bool EvaluateExact(std::string_view text, const ReadOptions& options, Quantity& result,
                   TextFault& fault);

// left = left op right, by the kinds table in expression.h; on a fault `left` stays as it was:
// a kind that does not fit, Errc::DivisionByZero, Errc::TooLarge.
Errc Combine(Operator op, Quantity& left, const Quantity& right, const BareUnit& unit);

}  // namespace v4
}  // namespace ondrel::core
