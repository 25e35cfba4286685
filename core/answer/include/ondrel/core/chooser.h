// The chooser: the answer for an exact value in limit, step or decimal mode, rounded to nearest,
// down or up, on exact integers. Nothing here throws; every call is re-entrant and shares
// nothing.
#pragma once

#include <cstdint>

#include "ondrel/core/errc.h"
#include "ondrel/core/rational.h"

namespace ondrel::core {
inline namespace v4 {

enum class Mode {
  Limit,    // the best fraction whose denominator is at most `limit`
  Step,     // the multiple of 1 / `step`
  Decimal,  // the decimal with `places` places
};

enum class Rounding {
  Nearest,  // limit: an exact tie goes to the smaller denominator (between whole numbers, away
            // from zero); step, decimal: away from zero
  Down,     // the largest candidate not above the value
  Up,       // the smallest candidate not below the value
};

inline constexpr std::uint32_t kMaxDenominator = 2147483647;  // 2^31 - 1, for limits and steps
inline constexpr std::uint32_t kMaxPlaces = 18;

// How an answer is chosen; only the mode's own parameter counts.
struct Choice {
  Mode mode = Mode::Limit;
  std::uint32_t limit = 100;  // Limit: 1 <= limit <= kMaxDenominator (1: whole inches)
  std::uint32_t step = 16;    // Step: 1 <= step <= kMaxDenominator (1: whole inches)
  std::uint32_t places = 3;   // Decimal: 0 <= places <= kMaxPlaces
  Rounding rounding = Rounding::Nearest;
};

// Whether the mode and the rounding are ones named above and the mode's parameter lies in its
// range.
bool IsValid(const Choice& choice) noexcept;

struct ChooseResult {
  Rational answer;  // the chosen fraction, exact and in lowest terms, when ec is Ok
  Errc ec = Errc::Ok;
  explicit operator bool() const noexcept { return ec == Errc::Ok; }
};

// The answer for `inches`; a value that is itself a candidate is its own answer in every
// direction. Errc::InvalidChoice when !IsValid(choice) or the value's denominator is zero;
// Errc::TooLarge when the value is too wide for the exact arithmetic, never a wrong answer.
ChooseResult Choose(const Rational& inches, const Choice& choice) noexcept;

}  // namespace v4
}  // namespace ondrel::core
