#include "ondrel/window/answer/fraction_writer.h"

#include "ondrel/maths/gcd.h"
#include "ondrel/window/answer/invalid_op.h"
#include "ondrel/window/answer/limit_search.h"

namespace window::answer {
namespace {

// The limit mode first writes the fractional part's first eight decimal digits as a fraction.
constexpr std::int32_t kEightDigitDenominator = 100000000;

std::string FractionText(std::int64_t whole, std::int64_t n, std::int64_t d, const char* gap) {
  std::string fraction = std::to_string(n) + "/" + std::to_string(d);
  return whole == 0 ? fraction : std::to_string(whole) + gap + fraction;
}

std::string WholeText(std::int64_t whole) {
  return whole == 0 ? "0" : std::to_string(whole);
}

// The nearest multiple k/N of 1/N, a fractional part exactly on a midpoint going up. The
// midpoints k/N + (1/N)/2 never decrease with k, so the first one above f is found by bisection
// instead of a walk through all N + 1 of them: the same k, at any N.
std::string NearestMultiple(std::int64_t whole, long double f, std::int32_t N) {
  if (N < 1) return WholeText(whole);
  const long double halfStep = (1.0L / static_cast<long double>(N)) / 2.0L;
  const auto midpoint = [&](std::int64_t k) {
    return static_cast<long double>(k) / static_cast<long double>(N) + halfStep;
  };
  std::int64_t lo = 0;
  std::int64_t hi = N;  // midpoint N lies above every fractional part
  while (lo < hi) {
    const std::int64_t mid = lo + (hi - lo) / 2;
    if (f < midpoint(mid)) {
      hi = mid;
    } else {
      lo = mid + 1;
    }
  }
  const std::int64_t k = lo;
  if (k == 0) return WholeText(whole);
  const std::int64_t g = maths::GCD(k, N);
  const bool reduce = g >= 2;
  return FractionText(whole, reduce ? k / g : k, reduce ? N / g : N, " ");
}

std::string ClosestFraction(std::int64_t whole, long double f, std::int32_t limit) {
  const long double scaled = f * static_cast<long double>(kEightDigitDenominator);
  // |f| < 1 keeps the product within +-10^8, so its truncation fits; check before converting.
  if (!(scaled >= -static_cast<long double>(kEightDigitDenominator) &&
        scaled <= static_cast<long double>(kEightDigitDenominator))) {
    return WholeText(whole);
  }
  const auto S = static_cast<std::int32_t>(scaled);
  const std::int64_t g = maths::GCD(S, kEightDigitDenominator);
  Fraction best{static_cast<std::int32_t>(S / g),
                static_cast<std::int32_t>(kEightDigitDenominator / g)};
  if (limit <= best.Denominator && limit >= 2) best = LimitSearch(limit, f, best);
  if (best.Numerator < 1) return WholeText(whole);
  return FractionText(whole, best.Numerator, best.Denominator, "  ");
}

}  // namespace

std::string ValueToFraction(std::int32_t MaxDenom, bool Multiples, long double value) {
  if (!TruncationFitsInt64(value)) throw EInvalidOp();
  const auto whole = static_cast<std::int64_t>(value);
  const long double f = value - static_cast<long double>(whole);  // exact
  return Multiples ? NearestMultiple(whole, f, MaxDenom) : ClosestFraction(whole, f, MaxDenom);
}

}  // namespace window::answer
