#include "report.h"

namespace programs::plan {

std::string Output(const ondrel::core::plan::PlanOptions& o, const Report& report) {
  std::string out;
  if (o.summary) {
    AppendSummary(out, report);
  } else if (o.format == ondrel::core::plan::Format::Csv) {
    AppendCsv(out, report);
  } else {
    AppendText(out, report);
  }
  return out;
}

}  // namespace programs::plan
