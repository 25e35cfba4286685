// ondrel-plan's command line from argv: the core's reader of it, with the file system to read the
// stock CSV files it names.
#pragma once

#include <string>

#include "ondrel/core/plan/plan_options.h"

namespace ondrel::programs::plan {

using core::plan::Format;
using core::plan::PlanHelpText;
using core::plan::PlanOptions;

// Fills `options` from argv; on a usage fault returns its one-line reason, else "".
std::string ParsePlanOptions(int argc, const char* const* argv, PlanOptions& options);

}  // namespace ondrel::programs::plan
