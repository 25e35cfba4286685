// The planner's progress call: what it tells while the search runs must be true of the plan it
// ends with (no bound above a plan found, no plan told worse than the one before it).
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "checker.h"
#include "ondrel/core/internal/rational_arithmetic.h"
#include "ondrel/core/plan/plan.h"

namespace {

using ondrel::core::Rational;
using namespace ondrel::core::plan;
using ondrel::plan_check::Whole;

bool AtMost(const Rational& a, const Rational& b) {
  return !ondrel::core::Subtract(b, a).negative;
}

// Triplets that fill 1000 exactly: a first plan misses them, so the search tells more than once.
Problem Triplets(int count) {
  std::mt19937 random(7);
  Problem problem;
  for (int t = 0; t < count; ++t) {
    const long long a = 380 + static_cast<long long>(random() % 111);
    const long long b =
        250 + static_cast<long long>(random() % static_cast<unsigned>((1000 - a) / 2 - 249));
    for (const long long s : {a, b, 1000 - a - b}) problem.parts.push_back({Whole(s), 1, "", 0});
  }
  problem.stock.push_back({Whole(1000), false, 0, {}});
  return problem;
}

TEST(Progress, EachToldPlanIsNoWorseAndEachBoundHolds) {
  Problem problem = Triplets(40);
  std::vector<Progress> told;
  problem.progress = [&told](const Progress& now) { told.push_back(now); };
  const Result result = Solve(problem);
  ASSERT_TRUE(result) << Message(result.fault);
  ASSERT_FALSE(told.empty());
  for (std::size_t k = 0; k < told.size(); ++k) {
    EXPECT_TRUE(AtMost(told[k].lower_bound, told[k].cost)) << k;
    EXPECT_TRUE(AtMost(told[k].lower_bound, result.lower_bound)) << k;
    EXPECT_TRUE(AtMost(result.cost, told[k].cost)) << k;
    EXPECT_EQ(told[k].boards, static_cast<std::size_t>(told[k].cost.numerator.ToU64())) << k;
    if (k > 0) {
      EXPECT_TRUE(AtMost(told[k].cost, told[k - 1].cost)) << k;
      EXPECT_GE(told[k].seconds, told[k - 1].seconds) << k;
    }
  }
}

TEST(Progress, NothingIsToldWithoutAPlan) {
  Problem problem = Triplets(5);
  problem.stock[0].limited = true;
  problem.stock[0].count = 1;  // too little stock: no plan holds every part
  int calls = 0;
  problem.progress = [&calls](const Progress&) { ++calls; };
  const Result result = Solve(problem);
  EXPECT_EQ(result.fault, Fault::NotEnoughStock);
  EXPECT_EQ(calls, 0);
}

}  // namespace
