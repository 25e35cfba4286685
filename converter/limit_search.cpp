#include "converter/limit_search.h"

#include <cmath>

namespace converter {

Fraction LinearLimitSearch(std::int32_t limit, long double f, Fraction start) {
  Fraction best = start;
  long double bestError = 1.0L;
  for (std::int32_t h = 2; h <= limit; ++h) {
    const long double denominator = h;
    // |h * f| < h <= 2^31 - 1, so the rounded product always fits a 64-bit integer.
    std::int64_t m = std::llrint(denominator * f);
    if (m == 0) m = 1;
    const long double e = f - static_cast<long double>(m) / denominator;
    if (std::fabs(e) < std::fabs(bestError)) {
      bestError = e;
      best = Fraction{static_cast<std::int32_t>(m), h};
    }
    if (h == limit) break;  // ++h would overflow at the largest limit
  }
  return best;
}

Fraction LimitSearch(std::int32_t limit, long double f, Fraction start) {
  return LinearLimitSearch(limit, f, start);
}

}  // namespace converter
