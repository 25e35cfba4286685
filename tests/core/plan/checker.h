// An independent check of a plan, written apart from the planner and sharing none of its code:
// every part cut exactly its count of times, every board's parts with one kerf each (and the
// trim with its kerf) within its length plus one kerf, the cost the sum of the boards', and
// the lower bound no more than what the returned duals prove, by an exact knapsack of its own.
#pragma once

#include <string>

#include "ondrel/core/plan/plan.h"

namespace ondrel::plan_check {

// "" when the plan holds, else what is wrong.
std::string CheckPlan(const ondrel::core::plan::Problem& problem,
                      const ondrel::core::plan::Result& result);

// What the duals prove, exactly: "" when for every stock and every pattern of parts (each at
// most its count) the parts' values add up to no more than the stock's cost plus its value, and
// the bound they give, rounded up to `cost_unit`, is at least result.lower_bound (unless the
// plan's optimality was proven by search, `searched`, when only the first holds); else why not.
std::string CheckDuals(const ondrel::core::plan::Problem& problem,
                       const ondrel::core::plan::Result& result,
                       const ondrel::core::Rational& cost_unit, bool& searched);

ondrel::core::Rational Whole(long long v);
ondrel::core::Rational Ratio(long long n, long long d);

}  // namespace ondrel::plan_check
