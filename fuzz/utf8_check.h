// The checks' view of UTF-8: the core's one decoder, with the well-formedness the checks ask.
#pragma once

#include <string>
#include <string_view>

namespace ondrel::fuzz {

// Replaces each byte that begins no well-formed sequence by U+FFFD; `wellFormed` tells whether
// there was none.
std::u32string Decode(std::string_view text, bool& wellFormed);

// The UTF-8 bytes of one scalar value.
std::string Encode(char32_t c);

}  // namespace ondrel::fuzz
