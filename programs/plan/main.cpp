// ondrel-plan: wires the core's planner to the command line.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "input.h"
#include "ondrel/core/plan/plan.h"
#include "options.h"
#include "report.h"

#ifndef ONDREL_VERSION
#error "the build gives ONDREL_VERSION"
#endif

namespace {

using namespace ondrel::programs::plan;

// fwrite may only fill stdio's buffer, so a full disk can first show at the flush; both results
// decide the exit status.
bool Write(const std::string& text) {
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "ondrel-plan: cannot write the plan: %s\n", std::strerror(errno));
    return false;
  }
  return true;
}

}  // namespace

// Exits with 2 for a fault in the options, 1 when the input cannot be read, the list has faults
// that are not skipped, no plan is found or a write fails, and 0 otherwise. Help and version are
// answered before any list is read.
int main(int argc, char** argv) {
  PlanOptions o;
  if (const std::string problem = ParsePlanOptions(argc, argv, o); !problem.empty()) {
    std::fprintf(stderr, "ondrel-plan: %s; try 'ondrel-plan --help'\n", problem.c_str());
    return 2;
  }
  if (o.help) return Write(PlanHelpText()) ? 0 : 1;
  if (o.version) return Write("ondrel-plan " ONDREL_VERSION "\n") ? 0 : 1;

  std::string text;
  if (const std::string problem = ReadAll(o.file, text); !problem.empty()) {
    std::fprintf(stderr, "ondrel-plan: %s\n", problem.c_str());
    return 1;
  }
  ondrel::core::plan::CutList list = ondrel::core::plan::ReadCutList(text, o.list);
  // Faults are printed even when they are skipped, so standard output carries the plan alone.
  std::fputs(
      ondrel::core::plan::FaultLines(list, o.skip_bad, ondrel::core::plan::kPlanHints).c_str(),
      stderr);
  if (!list.faults.empty() && !o.skip_bad) return 1;

  // Only the parts are moved out of the list; its columns are still needed below to word a
  // planning fault.
  const ondrel::core::plan::Problem problem =
      ondrel::core::plan::ProblemOf(o, std::move(list.parts));
  const ondrel::core::plan::Result result = ondrel::core::plan::Solve(problem);
  const Report report{problem, result, o.output, o.list.delimiter};
  if (!result) {
    const std::string why = ondrel::core::plan::PlanFaultText(report, list.columns);
    // A part's fault names its line, as a fault in the list does; the rest are the program's.
    const bool atLine = result.fault == ondrel::core::plan::Fault::PartTooLong;
    std::fprintf(stderr, "%s%s\n", atLine ? "" : "ondrel-plan: ", why.c_str());
    return 1;
  }
  return Write(Output(o, report)) ? 0 : 1;
}
