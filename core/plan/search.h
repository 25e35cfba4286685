// The search for the plan of least cost: the first plan, the exact bound from the relaxation's
// duals, then dives (Gilmore-Gomory's relaxation of what is left, its largest columns fixed,
// the rest packed decreasing) until the plan meets the bound, and, where the bound alone cannot
// prove the plan, a complete search: branch and bound over the parts for a short list, branch
// and price over the boards for a longer one. The plan found is then polished for its tie-breaks.
#pragma once

#include <functional>

#include "bound.h"
#include "packing.h"
#include "relaxation.h"

namespace ondrel::core {
inline namespace v4 {
namespace plan {

struct Searched {
  Packing best;                  // the best plan found; Complete() unless the stock ran short
  ExactBound bound;              // from the relaxation's duals
  std::int64_t proven_cost = 0;  // no plan costs less: the bound, or the complete search's best
  bool exhausted = false;        // the complete search ran to its end
};

// `told`, when set, hears of the first complete plan with its bound, and of each better plan or
// bound.
using Told = std::function<void(const Packing& best, std::int64_t proven_cost)>;

Searched Search(const Instance& instance, Clock::time_point deadline, const Told& told = {});

}  // namespace plan
}  // namespace v4
}  // namespace ondrel::core
