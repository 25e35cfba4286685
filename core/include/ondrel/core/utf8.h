// UTF-8 to code points and back, for texts whose positions count characters rather than bytes.
#pragma once

#include <string>
#include <string_view>

namespace ondrel::core {

// A byte that begins no well-formed sequence becomes one U+FFFD of its own, so every byte of
// malformed text still counts as exactly one character.
std::u32string DecodeUtf8(std::string_view text);

// A code point that UTF-8 cannot carry (a surrogate or above U+10FFFF) is written as U+FFFD.
void AppendUtf8(std::string& out, char32_t c);

}  // namespace ondrel::core
