// The exact lower bound from any dual solution, however it was computed: the item values are
// rounded down to whole numbers, each stock's most valuable pattern is found exactly (or bounded
// from above) by the knapsack, and the values are scaled, with each limited stock's own dual
// chosen at its best, until no pattern of an unlimited stock is worth more than its cost. Weak
// duality then bounds every plan, in exact integer arithmetic, and so does the next whole
// number of the stock costs' greatest common divisor.
#pragma once

#include <vector>

#include "instance.h"

namespace ondrel::core {
inline namespace v4 {
namespace plan {

struct ExactBound {
  std::int64_t cost = 0;    // no plan costs less, in the instance's scaled units of cost
  bool infeasible = false;  // no plan can cut every part from the stock on hand
  Duals duals;              // the exact duals, per item and per bin, in the stock's own cost
};

// The bound from `values`, one for each item (negatives count as zero).
ExactBound BoundFromDuals(const Instance& instance, const std::vector<double>& values);

}  // namespace plan
}  // namespace v4
}  // namespace ondrel::core
