// ondrel-plan's reading and the planner on arbitrary texts: the first line holds the options
// (the stock, kerf, trim, keep, columns and output options, words between blanks), the rest is
// the cut list. Whatever is read must either be refused with a reason or planned, and every
// plan must pass the tests' independent checker and be written without a fault.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "../programs/plan/options.h"
#include "../programs/plan/report.h"
#include "../tests/core/plan/checker.h"
#include "require.h"

namespace {

constexpr std::uint64_t kMostPieces = 200;  // a solve stays well within the fuzzer's timeout

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t end = input.find('\n');
  const std::string_view first = input.substr(0, end);
  const std::string_view list = end == std::string_view::npos ? "" : input.substr(end + 1);
  std::vector<std::string> words{"ondrel-plan"};
  for (std::size_t at = 0; at < first.size();) {
    const std::size_t blank = first.find(' ', at);
    const std::string_view word = first.substr(at, blank - at);
    if (!word.empty()) words.emplace_back(word);
    if (blank == std::string_view::npos) break;
    at = blank + 1;
  }
  std::vector<const char*> argv;
  for (const std::string& w : words) argv.push_back(w.c_str());
  ondrel::programs::plan::PlanOptions o;
  const std::string reason =
      ondrel::programs::plan::ParsePlanOptions(static_cast<int>(argv.size()), argv.data(), o);
  if (!reason.empty() || o.help || o.version) return 0;

  ondrel::core::plan::CutList cut = ondrel::core::plan::ReadCutList(list, o.list);
  for (const ondrel::core::plan::ListFault& f : cut.faults)
    FUZZ_REQUIRE(f.line >= 1 && f.fault.column >= 1, ondrel::core::FaultLine(f.line, f.fault));
  FUZZ_REQUIRE(cut.columns.size() == cut.parts.size(), "a part without its column");
  std::uint64_t pieces = 0;
  for (const auto& part : cut.parts) pieces += std::min<std::uint64_t>(part.count, kMostPieces + 1);
  if (pieces > kMostPieces) return 0;

  ondrel::core::plan::Problem problem = ondrel::core::plan::ProblemOf(o, std::move(cut.parts));
  problem.seconds = 0.2;
  const ondrel::core::plan::Result result = ondrel::core::plan::Solve(problem);
  if (!result) {
    FUZZ_REQUIRE(result.boards.empty(), "a fault with a plan");
    if (result.fault == ondrel::core::plan::Fault::PartTooLong)
      FUZZ_REQUIRE(result.part < problem.parts.size(), "no such part");
    for (const std::size_t p : result.left_over)
      FUZZ_REQUIRE(p < problem.parts.size(), "no such part left over");
    return 0;
  }
  const std::string problemText = ondrel::plan_check::CheckPlan(problem, result);
  FUZZ_REQUIRE(problemText.empty(), problemText);
  std::string out;
  const ondrel::programs::plan::Report report{problem, result, o.output, o.list.delimiter};
  ondrel::core::plan::AppendPlanText(out, report);
  ondrel::core::plan::AppendPlanCsv(out, report);
  ondrel::core::plan::AppendPlanSummary(out, report);
  FUZZ_REQUIRE(out.find('?') == std::string::npos || input.find('?') != std::string::npos,
               "a length the writers could not write: " + out);
  return 0;
}
