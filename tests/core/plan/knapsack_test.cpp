// The planner's bounded knapsack against trying every pattern, on the table and on branch and
// bound alike (limits that force each), for whole and floating-point profits.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "knapsack.h"

namespace {

using ondrel::core::plan::BestPattern;
using ondrel::core::plan::KnapsackItem;
using ondrel::core::plan::KnapsackLimits;
using ondrel::core::plan::MaxProfit;

// Compares MaxProfit and BestPattern with the best value that plain recursion finds over small
// random item lists. Brute counts a negative profit as zero, since such an item can be left out.
// One parameterized test runs the same comparison under two sets of limits, and a separate test
// stops the search early and asks for an upper bound in place of the exact value.
long long Brute(const std::vector<KnapsackItem>& items, const std::vector<std::int64_t>& profit,
                std::int64_t capacity) {
  long long best = 0;
  std::function<void(std::size_t, std::int64_t, long long)> go =
      [&](std::size_t k, std::int64_t room, long long value) {
        best = std::max(best, value);
        if (k == items.size()) return;
        // Zero copies are tried too, so an item can be skipped, and the weight test ends the loop
        // before room goes negative.
        for (std::int64_t c = 0; c <= items[k].bound && c * items[k].weight <= room; ++c)
          go(k + 1, room - c * items[k].weight, value + c * std::max<std::int64_t>(0, profit[k]));
      };
  go(0, capacity, 0);
  return best;
}

struct Way {
  const char* name;
  KnapsackLimits limits;
};

class Knapsack : public testing::TestWithParam<Way> {};

TEST_P(Knapsack, MatchesEveryPattern) {
  // A fixed seed gives both ways the same lists.
  std::mt19937 random(7);
  for (int round = 0; round < 300; ++round) {
    // Seven items of at most five copies make at most 6^7 = 279936 patterns, few enough to try
    // them all.
    const int n = std::uniform_int_distribution<int>(1, 7)(random);
    const std::int64_t capacity = std::uniform_int_distribution<std::int64_t>(1, 120)(random);
    std::vector<KnapsackItem> items;
    std::vector<std::int64_t> profit;
    std::vector<double> fprofit;
    // The capacity is scaled along with the weights, so the same patterns fit and the best value
    // does not change.
    const std::int64_t scale = round % 3 == 0 ? 6 : 1;  // a common divisor of the weights
    for (int k = 0; k < n; ++k) {
      items.push_back({std::uniform_int_distribution<std::int64_t>(1, 40)(random) * scale,
                       std::uniform_int_distribution<std::int64_t>(0, 5)(random)});
      profit.push_back(std::uniform_int_distribution<std::int64_t>(-3, 50)(random));
      fprofit.push_back(static_cast<double>(profit.back()));
    }
    const long long want = Brute(items, profit, capacity * scale);
    bool proven = false;
    EXPECT_EQ(MaxProfit(items, profit, capacity * scale, proven, GetParam().limits), want)
        << "round " << round;
    EXPECT_TRUE(proven);
    std::vector<std::int64_t> counts;
    const double got =
        BestPattern(items, fprofit, capacity * scale, counts, proven, GetParam().limits);
    // Exact comparison of doubles holds because the profits are small whole numbers.
    EXPECT_EQ(got, static_cast<double>(want)) << "round " << round;
    // The pattern is one: within the bounds and the capacity, worth what was said.
    std::int64_t load = 0;
    double worth = 0;
    for (int k = 0; k < n; ++k) {
      EXPECT_GE(counts[k], 0);
      EXPECT_LE(counts[k], items[k].bound);
      load += counts[k] * items[k].weight;
      // Uses the profit as given, negatives included, so a pattern holding an item at a loss would
      // come out below the value returned.
      worth += static_cast<double>(counts[k]) * fprofit[k];
    }
    EXPECT_LE(load, capacity * scale);
    EXPECT_EQ(worth, got);
  }
}

// No cells leaves the table no room, so the second way has to search.
INSTANTIATE_TEST_SUITE_P(Plan, Knapsack,
                         testing::Values(Way{"Table", {}},
                                         Way{"BranchAndBound", {.cells = 0, .nodes = 1 << 30}}),
                         [](const testing::TestParamInfo<Way>& info) {
                           return std::string(info.param.name);
                         });

TEST(Knapsack, AnUpperBoundWhereTheSearchGivesUp) {
  std::vector<KnapsackItem> items;
  std::vector<std::int64_t> profit;
  // Profits within 2 of the weights leave little to tell items apart, and five nodes cannot settle
  // the choice.
  for (int k = 0; k < 30; ++k) {
    items.push_back({1000 + 37 * k, 1});
    profit.push_back(1000 + 37 * k + (k % 3));
  }
  // Starts at the opposite of what the second call must leave in it.
  bool proven = true;
  const std::int64_t exact = MaxProfit(items, profit, 10000, proven);
  ASSERT_TRUE(proven);
  const std::int64_t bounded = MaxProfit(items, profit, 10000, proven, {.cells = 0, .nodes = 5});
  EXPECT_FALSE(proven);
  EXPECT_GE(bounded, exact);
}

}  // namespace
