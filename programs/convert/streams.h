// The three ways ondrel-convert takes its values: from the command line, from standard input a
// line at a time, and from one column of CSV records on standard input. Each writes one answer
// for every value, reports every fault and returns whether all converted; memory stays the
// same however long the input runs.
#pragma once

#include "ondrel/core/convert_options.h"
#include "output.h"

namespace ondrel::programs::convert {

bool ConvertValues(const core::ConvertOptions& options, Output& output);
bool ConvertLines(const core::ConvertOptions& options, Output& output);
bool ConvertCsv(const core::ConvertOptions& options, Output& output);

}  // namespace ondrel::programs::convert
