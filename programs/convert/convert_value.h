// One value through the shop library: read, chosen and written as the options say.
#pragma once

#include <string>
#include <string_view>

#include "ondrel/core/convert_options.h"
#include "ondrel/core/notation.h"

namespace programs::convert {

// Appends the answer for `text` (and a tab and its error columns with --error) to `out`; on a
// fault appends nothing, fills `error` and returns false.
bool Convert(std::string_view text, const ondrel::core::ConvertOptions& options, std::string& out,
             ondrel::core::ReadError& error);

}  // namespace programs::convert
