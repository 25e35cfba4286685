// The limit-mode search: the fraction m/h closest to a fractional part, for h from 2 to a limit.
#pragma once

#include <cstdint>

namespace ondrel::window::answer {

struct Fraction {
  std::int32_t Numerator = 0;
  std::int32_t Denominator = 1;
  friend bool operator==(const Fraction&, const Fraction&) = default;
};

// The reference: every denominator h = 2..limit in turn, m = h*f rounded half-even (0 becomes 1),
// the error f - m/h in extended arithmetic, a strictly smaller |error| replacing the best so far,
// which starts as `start` with error 1.0. Needs limit >= 2. Costs limit - 1 steps.
Fraction LinearLimitSearch(std::int32_t limit, long double f, Fraction start);

// The same result as LinearLimitSearch for every limit and f, found without the scan.
Fraction LimitSearch(std::int32_t limit, long double f, Fraction start);

}  // namespace ondrel::window::answer
