// What ondrel-plan writes for a plan: the boards for the saw as text, one CSV record a cut, or
// the one summary line; every length by the core's writers in the output's notation. The page
// writes its plan, its download and its proof line by these same calls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ondrel/core/convert.h"
#include "ondrel/core/plan/plan.h"

namespace ondrel::core {
inline namespace v4 {
namespace plan {

struct Report {
  const ondrel::core::plan::Problem& problem;
  const ondrel::core::plan::Result& result;
  const ondrel::core::ConvertSettings& settings;
  char delimiter = ',';
};

void AppendPlanText(std::string& out, const Report& report);
void AppendPlanCsv(std::string& out, const Report& report);
void AppendPlanSummary(std::string& out, const Report& report);

// The totals as AppendPlanText ends with them: "totals:" and a line for each, without the proof.
void AppendTotals(std::string& out, const Report& report);

// "19 boards, optimal: no plan uses fewer than 19", or the gap left at the time limit.
void AppendProof(std::string& out, const Report& report);

// Why there is no plan, in ondrel-plan's words: "LINE:COLUMN: part longer than every stock
// length: 97" (`columns` says where each part's length stands on its line, as CutList has it),
// the parts too little stock leaves over, each with its line, or the fault's message.
std::string PlanFaultText(const Report& report, const std::vector<std::int64_t>& columns);

// "so far 20 boards; no plan uses fewer than 19 (1.2 s)": the search's state while it runs.
void AppendProgress(std::string& out, const Progress& progress, bool costed,
                    const ConvertSettings& settings);

// A length as the output writes it; a cost as a plain decimal with the places it needs.
void AppendLength(std::string& out, const ondrel::core::Rational& inches,
                  const ondrel::core::ConvertSettings& settings);
void AppendCost(std::string& out, const ondrel::core::Rational& cost,
                const ondrel::core::ConvertSettings& settings);

}  // namespace plan
}  // namespace v4
}  // namespace ondrel::core
