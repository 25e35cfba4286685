#include "converter/limit_search.h"

#include <cmath>
#include <utility>

namespace converter {

namespace {

struct ScanStep {
  std::int64_t Numerator;
  long double Error;
};

// One denominator of the scan. Both searches share it, so that they round alike.
inline ScanStep StepAt(std::int32_t h, long double f) {
  const long double denominator = h;
  // |h * f| < h <= 2^31 - 1, so the rounded product always fits a 64-bit integer.
  std::int64_t m = std::llrint(denominator * f);
  if (m == 0) m = 1;
  return {m, f - static_cast<long double>(m) / denominator};
}

struct Ratio {
  std::int64_t Numerator;
  std::int64_t Denominator;
};

// The two fractions next to x = k / 2^shift among those with denominators up to limit: the
// last convergent of x's continued fraction that fits and the largest semiconvergent after
// it. They coincide when x itself fits. Needs 2^63 <= k < 2^64 and 64 <= shift <= 95, so the
// first partial quotient is below 2^32 and every later one works on 64-bit remainders.
struct Neighbours {
  Ratio Below;
  Ratio Above;
};

Neighbours NeighboursOf(std::uint64_t k, int shift, std::int64_t limit) {
  std::int64_t pPrev = 1, qPrev = 0, p = 0, q = 1;  // the convergents before 0/1 and 0/1
  bool below = true;                                // p/q lies below x
  const unsigned __int128 one = 1;
  const unsigned __int128 top = one << shift;
  std::uint64_t a = static_cast<std::uint64_t>(top / k);
  std::uint64_t num = k;
  std::uint64_t den = static_cast<std::uint64_t>(top % k);
  for (;;) {
    const std::int64_t room = (limit - qPrev) / q;  // the largest step that keeps q <= limit
    if (a > static_cast<std::uint64_t>(room)) {
      const Ratio convergent{p, q};
      const Ratio semi{pPrev + room * p, qPrev + room * q};
      return below ? Neighbours{convergent, semi} : Neighbours{semi, convergent};
    }
    const std::int64_t step = static_cast<std::int64_t>(a);
    const std::int64_t pNext = step * p + pPrev, qNext = step * q + qPrev;
    pPrev = p;
    qPrev = q;
    p = pNext;
    q = qNext;
    below = !below;
    if (den == 0) return {{p, q}, {p, q}};
    a = num / den;
    const std::uint64_t rest = num % den;
    num = den;
    den = rest;
  }
}

}  // namespace

Fraction LinearLimitSearch(std::int32_t limit, long double f, Fraction start) {
  Fraction best = start;
  long double bestError = 1.0L;
  for (std::int32_t h = 2; h <= limit; ++h) {
    const ScanStep step = StepAt(h, f);
    if (std::fabs(step.Error) < std::fabs(bestError)) {
      bestError = step.Error;
      best = Fraction{static_cast<std::int32_t>(step.Numerator), h};
    }
    if (h == limit) break;  // ++h would overflow at the largest limit
  }
  return best;
}

// The scan's answer is always one of the two neighbours of f, at its own denominator (1/1 as
// 2/2), and only if the scan's rounding of h * f picks that neighbour there. Any other
// fraction on the same side as a neighbour lies at least 1/limit^2 > 2^-62 farther away,
// more than the extended rounding of the error can hide, and a neighbour the scan does not
// reach at its denominator it reaches at no multiple of it either. So the scan's own steps
// at those two denominators, in ascending order, decide between them as the scan would.
Fraction LimitSearch(std::int32_t limit, long double f, Fraction start) {
  if (limit < 2) return start;
  if (!(f >= 0)) return LinearLimitSearch(limit, f, start);
  // Below 2^-31 < 1/limit every fraction the scan makes lies above f, and 1/limit is nearest.
  if (f < 0x1p-31L) return Fraction{1, limit};

  int exponent = 0;
  const long double mantissa = std::frexp(f, &exponent);  // f = mantissa * 2^exponent
  const auto k = static_cast<std::uint64_t>(std::ldexp(mantissa, 64));
  const Neighbours near = NeighboursOf(k, 64 - exponent, limit);

  Ratio candidates[2] = {near.Below, near.Above};
  int count = 2;
  if (near.Below.Numerator == near.Above.Numerator &&
      near.Below.Denominator == near.Above.Denominator) {
    count = 1;  // f itself fits
  }
  if (near.Above.Denominator == 1) candidates[1] = Ratio{2, 2};
  if (candidates[0].Numerator == 0) candidates[0] = candidates[--count];  // 0/1 never appears
  if (count == 2 && candidates[1].Denominator < candidates[0].Denominator) {
    std::swap(candidates[0], candidates[1]);
  }

  Fraction best = start;
  long double bestError = 1.0L;
  for (int i = 0; i < count; ++i) {
    const auto h = static_cast<std::int32_t>(candidates[i].Denominator);
    const ScanStep step = StepAt(h, f);
    if (step.Numerator != candidates[i].Numerator) continue;
    if (std::fabs(step.Error) < std::fabs(bestError)) {
      bestError = step.Error;
      best = Fraction{static_cast<std::int32_t>(step.Numerator), h};
    }
  }
  return best;
}

}  // namespace converter
