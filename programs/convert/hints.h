// ondrel-convert's words for a fault: the core's message and, where one of the program's options
// would read the text, that option named ("unexpected character '+' (arithmetic needs --calc)").
#pragma once

#include <cstdint>
#include <string>

#include "ondrel/core/convert.h"

namespace ondrel::programs::convert {

// The core's message for `fault` with the program's hint.
std::string MessageWithHint(const core::ConvertFault& fault);

// Appends "LINE:COLUMN: message" with the program's hint, as standard error shows it.
void AppendFaultLineWithHint(std::string& out, std::int64_t line, const core::ConvertFault& fault);

}  // namespace ondrel::programs::convert
