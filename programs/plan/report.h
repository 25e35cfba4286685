// What ondrel-plan writes: the plan in the format asked for, by the core's writers (which the
// page shares), and the program's own words for the parts too little stock leaves over.
#pragma once

#include <string>

#include "ondrel/core/plan/plan.h"
#include "ondrel/core/plan/plan_options.h"
#include "ondrel/core/plan/report.h"

namespace programs::plan {

using ondrel::core::plan::AppendLength;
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

// " 2 x 3700 mm side (line 3), ..." for the parts the best plan leaves over, each with its line
// and how many of it.
std::string LeftOver(const ondrel::core::plan::PlanOptions& o,
                     const ondrel::core::plan::Problem& problem,
                     const ondrel::core::plan::Result& result);

}  // namespace programs::plan
