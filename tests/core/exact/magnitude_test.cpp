// The reader's magnitudes on machine words against the same steps on BigNatural: the very terms,
// whether a step stays on words, crosses to BigNatural or starts there, and TooLarge where
// BigNatural gives it.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "ondrel/core/internal/big_natural_arithmetic.h"
#include "ondrel/core/internal/magnitude.h"

namespace {

using ondrel::core::BigNatural;
using ondrel::core::Magnitude;

// The expected numerator and denominator, kept unreduced, because the tests compare the very terms
// and not just the value they stand for.
struct Terms {
  BigNatural n, d;
};

std::string Show(const BigNatural& n, const BigNatural& d) {
  return n.ToDecimal() + "/" + d.ToDecimal();
}

// Comparing the written terms tells 2/4 from 1/2, and a failure prints both fractions in full.
void ExpectTerms(const Magnitude& m, const Terms& t, const std::string& what) {
  EXPECT_EQ(Show(m.Numerator(), m.Denominator()), Show(t.n, t.d)) << what;
}

// Adds over the least common multiple and does not reduce the result. For 1/6 + 1/4 the common
// factor is 2, so da is 3 and db is 2, giving (1 * 2 + 1 * 3) / (3 * 4) = 5/12.
Terms Add(const Terms& a, const Terms& b) {
  const BigNatural g = Gcd(a.d, b.d);
  const BigNatural da = a.d / g, db = b.d / g;
  return {a.n * db + b.n * da, da * b.d};
}

// Terms of every width the reader makes: small, near 2^64 and past it.
std::uint64_t Term(std::mt19937_64& random) {
  // The third case gives the sixteen highest 64-bit values, so that nearly any product or sum with
  // them leaves a machine word.
  switch (random() % 4) {
    case 0:
      return 1 + random() % 64;
    case 1:
      return 1 + random() % 1000000;
    case 2:
      return ~std::uint64_t{0} - random() % 16;
    default:
      return 1 + random();
  }
}

TEST(Magnitude, StepsGiveBigNaturalsTerms) {
  std::mt19937_64 random(16);
  for (int round = 0; round < 20000; ++round) {
    const std::uint64_t whole = Term(random), n = Term(random), d = Term(random);
    // A mixed number stays over its own denominator: 1 2/4 is expected as 6/4, not 3/2.
    const Magnitude mixed = Magnitude::Mixed(whole, n, d);
    const Terms mixedTerms{BigNatural(whole) * BigNatural(d) + BigNatural(n), BigNatural(d)};
    ExpectTerms(mixed, mixedTerms, "mixed");

    const std::uint64_t n2 = Term(random), d2 = Term(random);
    Magnitude sum = mixed;
    sum.Add(Magnitude(n2, d2));
    const Terms sumTerms = Add(mixedTerms, {BigNatural(n2), BigNatural(d2)});
    ExpectTerms(sum, sumTerms, "sum");

    // This sum starts from two word fractions, whereas the one above starts from a mixed number
    // that may already have outgrown the words.
    Magnitude small(n2, d2);
    small.Add(Magnitude(n, d));
    ExpectTerms(small, Add({BigNatural(n2), BigNatural(d2)}, {BigNatural(n), BigNatural(d)}),
                "sum on words");

    // Scaling must multiply both terms and cancel nothing, even where the factor shares a divisor
    // with them: 1/6 scaled by 12/1 is expected as 12/6.
    for (const auto& [num, den] : {std::pair{12u, 1u}, {5u, 127u}, {5000u, 127u}}) {
      Magnitude scaled(n, d);
      scaled.Scale(num, den);
      ExpectTerms(scaled, {BigNatural(n) * BigNatural(num), BigNatural(d) * BigNatural(den)},
                  "scaled");
      Magnitude wide = sum;
      wide.Scale(num, den);
      ExpectTerms(wide, {sumTerms.n * BigNatural(num), sumTerms.d * BigNatural(den)},
                  "scaled from BigNatural");
    }
  }
}

TEST(Magnitude, DecimalsPastTenToTheNineteen) {
  // 10^19 is the last power of ten that fits 64 bits, so the loop crosses from word denominators
  // to wide ones between 19 and 20 places.
  for (int places = 0; places <= 36; ++places) {
    ExpectTerms(Magnitude::Decimal(123456789012345678, places),
                {BigNatural(123456789012345678), ondrel::core::Pow10(places)},
                std::to_string(places) + " places");
  }
}

TEST(Magnitude, TooWideForBigNaturalThrowsAsItDoes) {
  Magnitude m = Magnitude::Mixed(~std::uint64_t{0}, 1, ~std::uint64_t{0});
  // Apart from the first, each step brings in a new denominator close to 2^64, and the common
  // denominator grows until it passes 384 bits, long before the loop would end.
  EXPECT_THROW(for (int i = 0; i < 64; ++i)
                   m.Add(Magnitude(1, ~std::uint64_t{0} - static_cast<unsigned>(i))),
               ondrel::core::TooLarge);
}

}  // namespace
