// GCD by remainders, for every sign and at the ends of the Int64 range.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "ondrel/maths/gcd.h"

namespace {

TEST(GCD, FollowsRemaindersForEverySign) {
  struct {
    std::int64_t a, b, gcd;
  } const cases[] = {
      {12, 18, 6},   {18, 12, 6},  {7, 0, 7},
      {0, 9, 9},     {0, 0, 0},    {-12, 18, 6},
      {12, -18, -6}, {48, 64, 16}, {100000000, 6382978, 2},
  };
  for (const auto& c : cases) EXPECT_EQ(ondrel::maths::GCD(c.a, c.b), c.gcd) << c.a << ", " << c.b;
}

TEST(GCD, LowestValueByMinusOneDoesNotTrap) {
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  EXPECT_EQ(ondrel::maths::GCD(kMin, -1), -1);
  EXPECT_EQ(ondrel::maths::GCD(kMin, kMin), kMin);
}

}  // namespace
