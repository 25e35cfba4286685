// What ondrel-plan writes: the plan in the format its options ask for, by the core's writers,
// which the page shares.
#pragma once

#include <string>

#include "ondrel/core/plan/plan.h"
#include "ondrel/core/plan/plan_options.h"
#include "ondrel/core/plan/report.h"

namespace programs::plan {

using ondrel::core::plan::Report;

inline void AppendText(std::string& out, const Report& report) {
  ondrel::core::plan::AppendPlanText(out, report);
}
inline void AppendCsv(std::string& out, const Report& report) {
  ondrel::core::plan::AppendPlanCsv(out, report);
}
inline void AppendSummary(std::string& out, const Report& report) {
  ondrel::core::plan::AppendPlanSummary(out, report);
}

// The summary line, the CSV or the text, as `options` ask.
std::string Output(const ondrel::core::plan::PlanOptions& options, const Report& report);

}  // namespace programs::plan
