// BigNatural: the long division checked against its own product and sum, on widths where
// 128-bit integers can also check it, and overflow that is refused, never wrapped.
#include <gtest/gtest.h>

#include <random>

#include "ondrel/core/big_natural.h"
#include "ondrel/core/internal/big_natural_arithmetic.h"

namespace {

using ondrel::core::BigNatural;
using ondrel::core::DivMod;
using ondrel::core::FromU128;
using ondrel::core::ToU128;

BigNatural Random(std::mt19937_64& rng, int bits) {
  BigNatural r;
  for (int b = 0; b < bits; b += 32) {
    r = r * BigNatural(std::uint64_t{1} << 32) + BigNatural(rng() & 0xFFFFFFFFu);
  }
  return r;
}

TEST(BigNatural, AgreesWith128BitArithmetic) {
  std::mt19937_64 rng(12);
  for (int i = 0; i < 20000; ++i) {
    const unsigned __int128 a =
        (static_cast<unsigned __int128>(rng()) << 64 | rng()) >> (rng() % 128);
    const unsigned __int128 b =
        (static_cast<unsigned __int128>(rng()) << 64 | rng()) >> (rng() % 127 + 1);
    const BigNatural x = FromU128(a), y = FromU128(b);
    if (b != 0) {
      ASSERT_EQ(ToU128(x / y), a / b);
      ASSERT_EQ(ToU128(x % y), a % b);
    }
    if (a >= b) {
      ASSERT_EQ(ToU128(x - y), a - b);
    }
    ASSERT_EQ((x + y) - y, x);
    ASSERT_EQ(x < y, a < b);
  }
}

TEST(BigNatural, LongDivisionRebuildsTheDividend) {
  std::mt19937_64 rng(34);
  for (int i = 0; i < 20000; ++i) {
    const BigNatural a = Random(rng, 32 + static_cast<int>(rng() % 350));
    BigNatural b = Random(rng, 32 + static_cast<int>(rng() % 200));
    if (b.IsZero()) b = BigNatural(1);
    BigNatural q, r;
    DivMod(a, b, q, r);
    ASSERT_LT(r, b);
    ASSERT_EQ(q * b + r, a);
  }
}

TEST(BigNatural, DecimalDigits) {
  EXPECT_EQ(BigNatural().ToDecimal(), "0");
  EXPECT_EQ(BigNatural(18446744073709551615ULL).ToDecimal(), "18446744073709551615");
  BigNatural ten(10), p(1);
  for (int i = 0; i < 40; ++i) p *= ten;
  EXPECT_EQ(p.ToDecimal(), "1" + std::string(40, '0'));
  EXPECT_EQ((p - BigNatural(1)).ToDecimal(), std::string(40, '9'));
}

// A result past 384 bits is an overflow, never a number cut short, and every step after it keeps
// it, so that a chain of steps is checked once at its end.
TEST(BigNatural, MarksWhatDoesNotFit) {
  BigNatural big(1);
  for (int i = 0; i < BigNatural::kBits - 1; ++i) big = big + big;  // 2^383
  EXPECT_FALSE(big.Overflowed());
  const BigNatural overflows[] = {big + big, big * BigNatural(2), big * big};
  for (const BigNatural& o : overflows) {
    EXPECT_TRUE(o.Overflowed());
    EXPECT_FALSE(o.IsZero());
    EXPECT_FALSE(o.FitsU64());
    EXPECT_GT(o, big);
    EXPECT_TRUE((o - BigNatural(1)).Overflowed());
    EXPECT_TRUE((o * BigNatural()).Overflowed());
    EXPECT_TRUE((o / BigNatural(3)).Overflowed());
    EXPECT_TRUE((BigNatural(3) % o).Overflowed());
    EXPECT_TRUE(ondrel::core::Gcd(o, BigNatural(4)).Overflowed());
  }
  EXPECT_EQ(ondrel::core::Gcd(BigNatural(12), BigNatural(18)), BigNatural(6));
  EXPECT_EQ(ondrel::core::Gcd(std::uint64_t{0}, std::uint64_t{7}), 7u);
}

}  // namespace
