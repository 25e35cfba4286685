// One value through the shop library: read, chosen and written as the options say.
#pragma once

#include <string>
#include <string_view>

#include "shop/notation.h"
#include "tools/convert/options.h"

namespace convert {

// Appends the answer for `text` (and a tab and its error columns with --error) to `out`; on a
// fault appends nothing, fills `error` and returns false.
bool Convert(std::string_view text, const Options& options, std::string& out,
             shop::ReadError& error);

}  // namespace convert
