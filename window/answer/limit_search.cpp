#include "ondrel/window/answer/limit_search.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "ondrel/core/farey.h"
#include "ondrel/window/answer/extended_fields.h"

namespace ondrel::window::answer {

static_assert(std::numeric_limits<long double>::digits == 64, "x86 extended long double");
// Every product h * f of the scan has |h * f| < h <= limit, inside the range where rounding by
// kRounder below is exact.
static_assert(std::numeric_limits<std::int32_t>::max() < (std::int64_t{1} << 62));

namespace {

struct ScanStep {
  std::int64_t Numerator;
  long double Error;
};

// One denominator of the scan. Both searches share it, so that they round alike.
inline ScanStep StepAt(std::int32_t h, long double f) {
  const long double denominator = h;
  // Adding and taking away 1.5 * 2^63, whose neighbours are 1 apart, rounds the product to an
  // integer, a tie to the even one, as llrint would but without its library call. Exact while
  // |h * f| < 2^62 (asserted above). The whole number then passes exactly through
  // double, whose conversion to an integer needs no switch of the x87 rounding mode.
  constexpr long double kRounder = 0x1.8p63L;
  const long double rounded = (denominator * f + kRounder) - kRounder;
  std::int64_t m = static_cast<std::int64_t>(static_cast<double>(rounded));
  if (m == 0) m = 1;
  return {m, f - static_cast<long double>(m) / denominator};
}

// The partial quotients of x = k / 2^shift for the Farey walk: a0 = 0, a1 = 2^shift / k in one
// wide division, and the rest on 64-bit remainders. Needs 2^63 <= k < 2^64 and
// 64 <= shift <= 94, so that a1 is at most 2^31.
class DyadicQuotients {
 public:
  DyadicQuotients(std::uint64_t k, int shift) : rest_(0, 0) {
    const unsigned __int128 top = static_cast<unsigned __int128>(1) << shift;
    first_ = static_cast<std::uint64_t>(top / k);
    rest_ = core::EuclidQuotients(k, static_cast<std::uint64_t>(top % k));
  }
  bool Next(std::uint64_t& a) {
    if (given_ < 2) {
      a = given_++ == 0 ? 0 : first_;
      return true;
    }
    return rest_.Next(a);
  }

 private:
  int given_ = 0;
  std::uint64_t first_ = 0;
  core::EuclidQuotients rest_;
};

// f = k / 2^shift with the 64-bit significand k, 2^63 <= k < 2^64, for a normal positive f:
// f = k * 2^(e - 63) with its unbiased exponent e. The extended format holds the 64 bits whole.
struct Scaled {
  std::uint64_t Significand;
  int Shift;
};

Scaled SignificandAndShift(long double f) {
  const ExtendedFields fields = FieldsOf(f);
  return {fields.Significand, 63 - fields.Exponent};
}

}  // namespace

// f is a fractional part, |f| < 1, so |m| <= h and every numerator fits 32 bits.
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

// Why two steps of the scan give the scan's answer. Let lo <= f <= hi be the neighbours of f
// among the fractions with denominators up to the limit (lo = 0 when f < 1/limit).
// - Rounding is monotonic, so on either side of f the scan's |error| never falls as a fraction
//   moves away from f. Two different fractions on one side are at least 1/limit^2 > 2^-62
//   apart, more than the roundings of m/h and of f - m/h can make up (1.5 * 2^-63), so
//   on each side only the neighbour can win, and no other fraction can even tie with it.
// - The scan meets the value lo first at lo's own denominator q, if h * f rounds to lo's
//   numerator there; if it rounds up instead, then 2q * f and every larger multiple rounds
//   away too. The same holds for hi, and 1/1 appears as 2/2 at h = 2. 0/1 never appears.
// - If the scan skips lo, q * f rounds up, so f - lo >= 1/(2q) - 2^-64; as hi - lo = 1/(q q'),
//   every fraction below lo is then farther from f than hi by at least 2^-63, and hi wins.
//   Likewise with the sides swapped; the scan never skips both.
// So the scan's own steps at those one or two denominators, in ascending order and with its
// strict comparison, choose as the whole scan would, ties and rounding artefacts included.
Fraction LimitSearch(std::int32_t limit, long double f, Fraction start) {
  if (limit < 2) return start;
  // The reader never yields a negative value; a negative fractional part keeps the scan.
  if (!(f >= 0)) return LinearLimitSearch(limit, f, start);
  // Below 2^-31 < 1/limit every fraction the scan makes lies above f, and 1/limit is nearest.
  if (f < 0x1p-31L) return Fraction{1, limit};

  const auto [k, shift] = SignificandAndShift(f);
  DyadicQuotients quotients(k, shift);
  const core::FareyNeighbours near =
      core::FareyNeighboursOf(quotients, static_cast<std::uint64_t>(limit));

  using core::FareyFraction;
  FareyFraction candidates[2] = {near.below, near.above};
  int count = near.below == near.above ? 1 : 2;  // one when f itself fits
  if (near.above.denominator == 1) candidates[1] = FareyFraction{2, 2};
  if (candidates[0].numerator == 0) candidates[0] = candidates[--count];  // 0/1 never appears
  if (count == 2 && candidates[1].denominator < candidates[0].denominator) {
    std::swap(candidates[0], candidates[1]);
  }

  Fraction best = start;
  long double bestError = 1.0L;
  for (int i = 0; i < count; ++i) {
    const auto h = static_cast<std::int32_t>(candidates[i].denominator);
    const ScanStep step = StepAt(h, f);
    if (static_cast<std::uint64_t>(step.Numerator) != candidates[i].numerator) continue;
    if (std::fabs(step.Error) < std::fabs(bestError)) {
      bestError = step.Error;
      best = Fraction{static_cast<std::int32_t>(step.Numerator), h};
    }
  }
  return best;
}

}  // namespace ondrel::window::answer
