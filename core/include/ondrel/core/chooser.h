// The chooser: the candidate for an exact value in limit, step or decimal mode, rounded to
// nearest, down or up, on exact integers.
#pragma once

#include <cstdint>

#include "ondrel/core/rational.h"

namespace ondrel::core {

enum class Mode {
  Limit,    // the best fraction with denominator at most `amount` (2 <= amount <= 2^31 - 1)
  Step,     // a multiple of 1 / `amount` (2 <= amount <= 2^31 - 1)
  Decimal,  // a decimal with `amount` places (0 <= amount <= 18)
};

enum class Rounding {
  Nearest,  // limit: an exact tie goes to the smaller denominator; step, decimal: away from zero
  Down,     // the largest candidate not above the value
  Up,       // the smallest candidate not below the value
};

struct Choice {
  Mode mode = Mode::Limit;
  std::uint32_t amount = 100;
  Rounding rounding = Rounding::Nearest;
};

inline constexpr std::uint32_t kMaxAmount = 2147483647;  // 2^31 - 1, for limits and steps
inline constexpr std::uint32_t kMaxPlaces = 18;

// Whether `choice.amount` lies in its mode's range.
bool IsValid(const Choice& choice);

// The chosen candidate, exact and in lowest terms; a value that is itself a candidate is its
// own answer in every direction. Needs IsValid(choice) and a denominator other than zero (else
// throws std::invalid_argument);
// throws TooLarge when the value is too wide for the exact arithmetic, never a wrong answer.
Rational Choose(const Rational& value, const Choice& choice);

}  // namespace ondrel::core
