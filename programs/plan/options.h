// ondrel-plan's command line: its own options, and ondrel-convert's output options handed to
// the core's reader of them, so that each is spelt, checked and refused as there.
#pragma once

#include <string>
#include <vector>

#include "ondrel/core/convert_options.h"
#include "ondrel/core/plan/plan.h"
#include "parts.h"

namespace programs::plan {

enum class Format { Text, Csv };

struct PlanOptions {
  ListFormat list;
  std::vector<ondrel::core::plan::Stock> stock;
  bool costed = false;
  ondrel::core::Rational kerf;  // 1/8" unless given
  ondrel::core::Rational trim, keep;
  double seconds = 10;
  Format format = Format::Text;
  bool summary = false;
  bool skip_bad = false;
  ondrel::core::ConvertSettings output;
  std::string file;  // the cut list; standard input when empty or "-"
  bool help = false, version = false;
};

// Fills `options` from argv; on a usage fault returns its one-line reason, else "".
std::string ParsePlanOptions(int argc, const char* const* argv, PlanOptions& options);

std::string PlanHelpText();

}  // namespace programs::plan
