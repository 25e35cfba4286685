// UTF-8 to code points and back, for texts whose positions count characters rather than bytes:
// the one decoder of the core, the window's reader and the checks. Every call is re-entrant
// and shares nothing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ondrel::core {
inline namespace v4 {

// What DecodeUtf8Char gives for a byte that begins no well-formed sequence (a stray
// continuation byte, an overlong form, a surrogate, beyond U+10FFFF, a cut sequence).
inline constexpr char32_t kNotUtf8 = 0xFFFFFFFF;

// The code point at the start of `text` (not empty) and the length of its sequence in bytes;
// kNotUtf8 and a length of 1 when the first byte begins none.
char32_t DecodeUtf8Char(std::string_view text, std::size_t& length) noexcept;

// The characters of `text` as DecodeUtf8Char steps through them from its start, a byte that
// begins no sequence one: the 1-based column of the byte after them, less one.
std::size_t CharacterCount(std::string_view text) noexcept;

// Where a text read a byte at a time stands: the bytes of a sequence so far (at most four, the
// first a lead byte) are Complete when they are one well-formed sequence, Partial when further
// continuation bytes could still make them one, and None when nothing can, so that each of
// their bytes is a character of its own, as DecodeUtf8Char counts them.
enum class Utf8Prefix { None, Partial, Complete };
Utf8Prefix ClassifyUtf8Prefix(std::string_view bytes) noexcept;

// A byte that begins no well-formed sequence becomes one U+FFFD of its own, so every byte of
// malformed text still counts as exactly one character; `wellFormed`, when given, tells whether
// there was none.
std::u32string DecodeUtf8(std::string_view text, bool* wellFormed = nullptr);

// A code point that UTF-8 cannot carry (a surrogate or above U+10FFFF) is written as U+FFFD.
void AppendUtf8(std::string& out, char32_t c);

}  // namespace v4
}  // namespace ondrel::core
