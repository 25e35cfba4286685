// The planner's own simplex on small cover problems whose optimum is known, with columns added
// between solves as column generation adds them, and on stock too short to cover the demand.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "simplex.h"

namespace {

using ondrel::core::plan::CoverLp;

auto Later() {
  return std::chrono::steady_clock::now() + std::chrono::seconds(10);
}

TEST(Simplex, CoversAtLeastCost) {
  // Demands 4 and 6; patterns (2,0) at 1, (0,3) at 1, (1,1) at 1: 2 + 2 would be 4 boards,
  // (1,1) x4 and (0,3) x 2/3 is 4 2/3: the optimum is 2 + 2 = 4.
  CoverLp lp({4, 6}, {}, 1e6);
  lp.AddColumn(1, {2, 0}, -1);
  lp.AddColumn(1, {0, 3}, -1);
  ASSERT_EQ(lp.Solve(Later()), CoverLp::Outcome::Optimal);
  EXPECT_NEAR(lp.Objective(), 4, 1e-5);
  EXPECT_NEAR(lp.Value(0), 2, 1e-5);
  EXPECT_NEAR(lp.Value(1), 2, 1e-5);
  const std::vector<double> y = lp.Duals();
  EXPECT_NEAR(y[0], 0.5, 1e-5);
  EXPECT_NEAR(y[1], 1.0 / 3, 1e-5);
  // A column added later that pays: (2,3) at 1 covers both at once.
  lp.AddColumn(1, {2, 3}, -1);
  ASSERT_EQ(lp.Solve(Later()), CoverLp::Outcome::Optimal);
  EXPECT_NEAR(lp.Objective(), 2, 1e-5);
  EXPECT_NEAR(lp.Value(2), 2, 1e-5);
}

TEST(Simplex, LimitsHoldAndTheirDualsAreAtOrBelowZero) {
  // One demand of 10; a cheap column (5 per board, cost 1) limited to 1 board, a dear one
  // (5 per board, cost 3) unlimited: 1 + 3 = 4.
  CoverLp lp({10}, {1}, 1e6);
  lp.AddColumn(1, {5}, 0);
  lp.AddColumn(3, {5}, -1);
  ASSERT_EQ(lp.Solve(Later()), CoverLp::Outcome::Optimal);
  EXPECT_NEAR(lp.Objective(), 4, 1e-5);
  const std::vector<double> y = lp.Duals();
  EXPECT_NEAR(y[0], 0.6, 1e-5);
  EXPECT_NEAR(y[1], -2, 1e-5);
}

TEST(Simplex, TooLittleStockIsInfeasible) {
  CoverLp lp({10}, {1}, 1e6);
  lp.AddColumn(1, {5}, 0);
  EXPECT_EQ(lp.Solve(Later()), CoverLp::Outcome::Infeasible);
}

TEST(Simplex, ManyDegenerateColumnsStillEnd) {
  // Every pattern of three items from six, each covering each of its items once: the optimum
  // covers each demand of 1 with two boards.
  CoverLp lp({1, 1, 1, 1, 1, 1}, {}, 1e6);
  for (int a = 0; a < 6; ++a)
    for (int b = a + 1; b < 6; ++b)
      for (int c = b + 1; c < 6; ++c) {
        std::vector<double> cover(6, 0.0);
        cover[a] = cover[b] = cover[c] = 1;
        lp.AddColumn(1, cover, -1);
      }
  ASSERT_EQ(lp.Solve(Later()), CoverLp::Outcome::Optimal);
  EXPECT_NEAR(lp.Objective(), 2, 1e-5);
}

}  // namespace
