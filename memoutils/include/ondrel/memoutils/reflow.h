// Reflowing memo text: hard line breaks become blanks, empty lines stay paragraph breaks.
#pragma once

#include <string>
#include <string_view>

namespace ondrel::memoutils {

// `text` holds lines separated by CR LF. Every CR LF CR LF survives as a paragraph break, every
// other CR LF becomes one blank, and a CR CR already in the text becomes a paragraph break.
std::string ReflowText(std::string_view text);

}  // namespace ondrel::memoutils
