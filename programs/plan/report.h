// What ondrel-plan writes: the plan in the format its options ask for, by the core's writers,
// which the page shares.
#pragma once

#include <string>

#include "ondrel/core/plan/plan.h"
#include "ondrel/core/plan/plan_options.h"
#include "ondrel/core/plan/report.h"

namespace ondrel::programs::plan {

using core::plan::Report;

// The summary line, the CSV or the text, as `options` ask.
std::string Output(const core::plan::PlanOptions& options, const Report& report);

}  // namespace ondrel::programs::plan
