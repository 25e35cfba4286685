// The bounded knapsack of the pricing and of the exact bound: the most profit from copies of
// items (each at most its bound) whose weights fit a capacity. Dynamic programming over the
// capacity where the table is small enough, depth-first branch and bound with Dantzig's bound
// (the linear relaxation of the items in order of profit per weight) elsewhere.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

namespace ondrel::core {
inline namespace v4 {
namespace plan {

struct KnapsackItem {
  std::int64_t weight = 0;  // above zero
  std::int64_t bound = 0;   // the most copies taken
};

// The table cells (items' binary pieces times capacity) dynamic programming may take, and the
// nodes a branch and bound may visit before it gives up.
struct KnapsackLimits {
  std::int64_t cells = 40'000'000;
  std::int64_t nodes = 2'000'000;
};

// The best pattern for floating-point profits (a profit at or below zero is never taken):
// fills `counts` (one for each item) and returns its profit. Where the search gives up it
// returns the best pattern it has seen, and `proven` says so. A pattern worth more than
// `enough` that a quick search finds is returned at once, unproven. Where the table is
// used, up to `most` other patterns worth more than `enough` are added to `more`.
double BestPattern(const std::vector<KnapsackItem>& items, const std::vector<double>& profits,
                   std::int64_t capacity, std::vector<std::int64_t>& counts, bool& proven,
                   const KnapsackLimits& limits = {},
                   double enough = std::numeric_limits<double>::infinity(),
                   std::vector<std::vector<std::int64_t>>* more = nullptr, int most = 0);

// The most profit for whole profits, exactly, or, where the search gives up, an upper bound on
// it (`proven` false). Profits must be at or above zero, and every sum of them must fit.
std::int64_t MaxProfit(const std::vector<KnapsackItem>& items,
                       const std::vector<std::int64_t>& profits, std::int64_t capacity,
                       bool& proven, const KnapsackLimits& limits = {});

}  // namespace plan
}  // namespace v4
}  // namespace ondrel::core
