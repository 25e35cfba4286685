// The cut list as ondrel-plan reads it (the core's reader, the page's too), and its faults as
// the program writes them on standard error.
#pragma once

#include <string>

#include "ondrel/core/plan/cut_list.h"

namespace programs::plan {

using ondrel::core::plan::CutList;
using ondrel::core::plan::ListFault;
using ondrel::core::plan::ListFormat;
using ondrel::core::plan::ReadCutList;

// A "LINE:COLUMN: message" line for each fault, each marked "(skipped)" with --skip-bad.
std::string FaultLines(const CutList& list, bool skipped);

}  // namespace programs::plan
