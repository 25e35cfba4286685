// The cut list as ondrel-plan reads it: the core's reader, the page's too.
#pragma once

#include <string>

#include "ondrel/core/plan/cut_list.h"
#include "ondrel/core/plan/plan.h"

namespace programs::plan {

using ondrel::core::plan::CutList;
using ondrel::core::plan::ListFault;
using ondrel::core::plan::ListFormat;
using ondrel::core::plan::ReadCutList;

// "LINE:COLUMN: message" for a part longer than every stock length, `length` as the output
// writes it.
std::string PartTooLongLine(const ondrel::core::plan::Part& part, std::int64_t column,
                            const std::string& length);

}  // namespace programs::plan
