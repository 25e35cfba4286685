#include "fraction_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <optional>
#include <string_view>

#include "ondrel/window/answer/limit_search.h"
#include "require.h"

namespace ondrel::fuzz {
namespace {

// Limits up to this are also compared with the plain scan, which costs one step a denominator.
constexpr std::int32_t kReferenceLimit = 1 << 14;

// How many denominators on either side of a few places are compared with the found fraction.
constexpr std::int64_t kWindow = 32;

// Far below the smallest gap the checks tell apart (1/(2L) for L up to 2^31), far above the
// rounding of a handful of extended operations on a fraction below 1.
constexpr long double kTolerance = 1e-17L;

struct Written {
  std::int64_t Whole = 0;
  bool HasFraction = false;
  int Spaces = 0;
  std::int64_t Numerator = 0, Denominator = 0;
};

// A whole number without sign or leading zeros, at most `digits` long.
std::optional<std::int64_t> TakeNumber(std::string_view& rest, std::size_t digits) {
  std::size_t length = 0;
  while (length < rest.size() && rest[length] >= '0' && rest[length] <= '9') ++length;
  if (length == 0 || length > digits || (rest[0] == '0' && length > 1)) return std::nullopt;
  std::uint64_t n = 0;
  for (std::size_t i = 0; i < length; ++i) n = n * 10 + (rest[i] - '0');
  rest.remove_prefix(length);
  if (n > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
  return static_cast<std::int64_t>(n);
}

// "I", "n/d" or "I", blanks, "n/d".
std::optional<Written> Parse(std::string_view rest) {
  Written w;
  const auto first = TakeNumber(rest, 19);
  if (!first) return std::nullopt;
  if (rest.empty()) {
    w.Whole = *first;
    return w;
  }
  w.HasFraction = true;
  if (rest[0] == '/') {
    w.Numerator = *first;
  } else {
    w.Whole = *first;
    while (!rest.empty() && rest[0] == ' ') rest.remove_prefix(1), ++w.Spaces;
    const auto numerator = TakeNumber(rest, 10);
    if (!numerator) return std::nullopt;
    w.Numerator = *numerator;
  }
  if (rest.empty() || rest[0] != '/') return std::nullopt;
  rest.remove_prefix(1);
  const auto denominator = TakeNumber(rest, 10);
  if (!denominator || !rest.empty()) return std::nullopt;
  w.Denominator = *denominator;
  return w;
}

std::string Describe(std::int32_t MaxDenom, bool Multiples, long double value,
                     const std::string& text) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, "%s %d, value %.21Lg (%La), text \"",
                Multiples ? "step" : "limit", MaxDenom, value, value);
  return buffer + text + "\"";
}

// The midpoint above multiple k of 1/N, computed as the writer's table defines it.
long double Midpoint(std::int64_t k, std::int32_t N) {
  const long double half = (1.0L / N) / 2;
  return static_cast<long double>(k) / N + half;
}

}  // namespace

void CheckFractionText(std::int32_t MaxDenom, bool Multiples, long double value,
                       const std::string& text) {
  const auto about = [&] { return Describe(MaxDenom, Multiples, value, text); };
  FUZZ_REQUIRE(!text.empty(), about());
  if (Multiples && MaxDenom < 1) return;  // the caller never asks; any finite text will do

  const auto whole = static_cast<std::int64_t>(value);
  const long double f = value - static_cast<long double>(whole);
  const std::optional<Written> w = Parse(text);
  FUZZ_REQUIRE(w.has_value(), "not a fraction text; " + about());
  FUZZ_REQUIRE(w->Whole == whole, about());
  if (w->HasFraction) {
    FUZZ_REQUIRE((whole == 0) == (w->Spaces == 0), about());
    FUZZ_REQUIRE(whole == 0 || w->Spaces == (Multiples ? 1 : 2), about());
    FUZZ_REQUIRE(w->Numerator >= 1 && w->Denominator >= 1 && w->Numerator <= w->Denominator,
                 about());
  }

  if (Multiples) {
    const std::int32_t N = MaxDenom;
    std::int64_t k = 0;
    if (w->HasFraction) {
      FUZZ_REQUIRE(N % w->Denominator == 0 && std::gcd(w->Numerator, w->Denominator) == 1,
                   "not in lowest terms, or not a multiple of the step; " + about());
      k = w->Numerator * (N / w->Denominator);
    }
    // k counts the midpoints at or below f: f lies on or above midpoint k - 1, below midpoint k.
    FUZZ_REQUIRE(k == 0 || f >= Midpoint(k - 1, N), "rounded down too far; " + about());
    FUZZ_REQUIRE(f < Midpoint(k, N), "rounded up too far; " + about());
    return;
  }

  const std::int32_t L = MaxDenom;
  const auto scaled = static_cast<std::int64_t>(f * 100000000.0L);
  FUZZ_REQUIRE(scaled >= 0 && scaled <= 99999999, about());
  const std::int64_t g = std::gcd(scaled, std::int64_t{100000000});
  const std::int64_t n8 = scaled / g, d8 = 100000000 / g;
  if (L < 2 || L > d8) {
    // No search: the first eight decimal digits, in lowest terms.
    if (n8 < 1) {
      FUZZ_REQUIRE(!w->HasFraction, about());
    } else {
      FUZZ_REQUIRE(w->HasFraction && w->Numerator == n8 && w->Denominator == d8,
                   "not the eight-digit fraction; " + about());
    }
    return;
  }
  FUZZ_REQUIRE(w->HasFraction && w->Denominator >= 2 && w->Denominator <= L,
               "the search found nothing within the limit; " + about());
  if (L <= kReferenceLimit) {
    const window::answer::Fraction reference = window::answer::LinearLimitSearch(
        L, f, {static_cast<std::int32_t>(n8), static_cast<std::int32_t>(d8)});
    FUZZ_REQUIRE(w->Numerator == reference.Numerator && w->Denominator == reference.Denominator,
                 "the plain scan finds " + std::to_string(reference.Numerator) + "/" +
                     std::to_string(reference.Denominator) + "; " + about());
  }
  // Beyond the reference's reach, the found fraction must still beat every denominator near
  // the ends of the range and near its own: strictly those below it, at least equal those above.
  const auto errorAt = [f](std::int64_t h) {
    std::int64_t m = std::llrint(static_cast<long double>(h) * f);
    if (m == 0) m = 1;
    return std::fabs(f - static_cast<long double>(m) / h);
  };
  const long double found = errorAt(w->Denominator);
  for (const std::int64_t centre : {std::int64_t{2}, std::int64_t{L}, w->Denominator}) {
    for (std::int64_t h = std::max<std::int64_t>(2, centre - kWindow);
         h <= std::min<std::int64_t>(L, centre + kWindow); ++h) {
      FUZZ_REQUIRE(h < w->Denominator ? errorAt(h) > found : errorAt(h) >= found,
                   "the denominator " + std::to_string(h) + " comes closer; " + about());
    }
  }
  const long double halfStep = 1.0L / (2.0L * L);
  const long double error = std::fabs(f - static_cast<long double>(w->Numerator) / w->Denominator);
  if (f >= halfStep + kTolerance) {
    FUZZ_REQUIRE(error <= halfStep + kTolerance, "farther than 1/(2L); " + about());
  } else if (f < halfStep - kTolerance) {
    // Every candidate is 1/h then, and 1/L is the closest.
    FUZZ_REQUIRE(w->Numerator == 1 && w->Denominator == L, about());
  }
}

}  // namespace ondrel::fuzz
