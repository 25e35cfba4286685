#include "report.h"

namespace programs::plan {

std::string Output(const ondrel::core::plan::PlanOptions& o, const Report& report) {
  std::string out;
  if (o.summary) {
    ondrel::core::plan::AppendPlanSummary(out, report);
  } else if (o.format == ondrel::core::plan::Format::Csv) {
    ondrel::core::plan::AppendPlanCsv(out, report);
  } else {
    ondrel::core::plan::AppendPlanText(out, report);
  }
  return out;
}

}  // namespace programs::plan
