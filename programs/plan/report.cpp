#include "report.h"

namespace programs::plan {

std::string LeftOver(const ondrel::core::plan::PlanOptions& o,
                     const ondrel::core::plan::Problem& problem,
                     const ondrel::core::plan::Result& result) {
  std::string out;
  for (std::size_t k = 0; k < result.left_over.size();) {
    std::size_t n = 1;
    while (k + n < result.left_over.size() && result.left_over[k + n] == result.left_over[k]) ++n;
    const auto& part = problem.parts[result.left_over[k]];
    out += out.empty() ? " " : ", ";
    if (n > 1) out += std::to_string(n) + " x ";
    AppendLength(out, part.length, o.output);
    if (!part.label.empty()) out += " " + part.label;
    out += " (line " + std::to_string(part.line) + ")";
    k += n;
  }
  return out;
}

}  // namespace programs::plan
