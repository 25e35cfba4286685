#include "ondrel/window/answer/fraction_writer.h"

#include <algorithm>
#include <bit>
#include <charconv>

#include "ondrel/maths/gcd.h"
#include "ondrel/window/answer/extended_fields.h"
#include "ondrel/window/answer/invalid_op.h"
#include "ondrel/window/answer/limit_search.h"

namespace ondrel::window::answer {
namespace {

// The limit mode first writes the fractional part's first eight decimal digits as a fraction.
constexpr std::int32_t kEightDigitPlaces = 8;
constexpr std::int32_t kEightDigitDenominator = 100000000;
constexpr std::int32_t kPowersOfFive[kEightDigitPlaces + 1] = {1,    5,     25,    125,   625,
                                                               3125, 15625, 78125, 390625};
static_assert(kPowersOfFive[kEightDigitPlaces] << kEightDigitPlaces == kEightDigitDenominator);

// GCD(S, 10^8), the power of 2 and the power of 5 that S shares with 2^8 * 5^8, without
// Euclid's divisions. S = 0 gives 10^8, as GCD does; a negative S, which the reader never
// yields, keeps Euclid's algorithm and the sign it gives.
std::int64_t GcdWithEightDigitDenominator(std::int32_t S) {
  if (S < 0) return maths::GCD(S, kEightDigitDenominator);
  if (S == 0) return kEightDigitDenominator;
  auto rest = static_cast<std::uint32_t>(S);
  const int twos = std::min(std::countr_zero(rest), kEightDigitPlaces);
  int fives = 0;
  while (fives < kEightDigitPlaces && rest % 5 == 0) {
    rest /= 5;
    ++fives;
  }
  return std::int64_t{kPowersOfFive[fives]} << twos;
}

// Room for the longest text: 20 characters of the whole part, two spaces, and two 20-character
// numbers with the slash.
constexpr std::size_t kLongestText = 20 + 2 + 20 + 1 + 20;

// The text is made in one buffer and copied once into the answer.
std::string FractionText(std::int64_t whole, std::int64_t n, std::int64_t d, std::string_view gap) {
  char buffer[kLongestText];
  char* const end = buffer + sizeof buffer;
  char* p = buffer;
  if (whole != 0) {
    p = std::to_chars(p, end, whole).ptr;
    p = std::copy(gap.begin(), gap.end(), p);
  }
  p = std::to_chars(p, end - 1, n).ptr;  // the slash's place kept
  *p++ = '/';
  p = std::to_chars(p, end, d).ptr;
  return std::string(buffer, p);
}

std::string WholeText(std::int64_t whole) {
  char buffer[20];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, whole).ptr);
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
  const auto S = static_cast<std::int32_t>(TruncatedInt64(scaled));
  const std::int64_t g = GcdWithEightDigitDenominator(S);
  Fraction best{static_cast<std::int32_t>(S / g),
                static_cast<std::int32_t>(kEightDigitDenominator / g)};
  if (limit <= best.Denominator && limit >= 2) best = LimitSearch(limit, f, best);
  if (best.Numerator < 1) return WholeText(whole);
  return FractionText(whole, best.Numerator, best.Denominator, "  ");
}

}  // namespace

std::string ValueToFraction(std::int32_t MaxDenom, bool Multiples, long double value) {
  if (!TruncationFitsInt64(value)) throw EInvalidOp();
  const std::int64_t whole = TruncatedInt64(value);
  const long double f = value - static_cast<long double>(whole);  // exact
  return Multiples ? NearestMultiple(whole, f, MaxDenom) : ClosestFraction(whole, f, MaxDenom);
}

}  // namespace ondrel::window::answer
