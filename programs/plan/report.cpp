/*
 * Picks one of the core's writers: a summary wins over the format, and any format but Csv gives
 * text.
 */
#include "report.h"

namespace ondrel::programs::plan {

std::string Output(const core::plan::PlanOptions& o, const Report& report) {
  std::string out;
  if (o.summary) {
    core::plan::AppendPlanSummary(out, report);
  } else if (o.format == core::plan::Format::Csv) {
    core::plan::AppendPlanCsv(out, report);
  } else {
    core::plan::AppendPlanText(out, report);
  }
  return out;
}

}  // namespace ondrel::programs::plan
