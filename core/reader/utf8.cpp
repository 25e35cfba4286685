#include "ondrel/core/utf8.h"

namespace ondrel::core {
inline namespace v4 {
namespace {

constexpr char32_t kReplacement = U'\uFFFD';

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The length of the well-formed sequence at the start of `rest` and its code point; 0 when the
// first byte starts none (stray continuation, overlong form, surrogate, beyond U+10FFFF).
// Inlined into both callers: the whole-text decoder runs it once a character.
[[gnu::always_inline]] inline std::size_t DecodeOne(std::string_view rest, char32_t& c) noexcept {
  const auto b0 = static_cast<unsigned char>(rest[0]);
  if (b0 < 0x80) {
    c = b0;
    return 1;
  }
  std::size_t length;
  char32_t min;
  if ((b0 & 0xE0) == 0xC0) {
    length = 2, min = 0x80, c = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    length = 3, min = 0x800, c = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    length = 4, min = 0x10000, c = b0 & 0x07;
  } else {
    return 0;
  }
  if (rest.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto b = static_cast<unsigned char>(rest[i]);
    if (!IsContinuation(b)) return 0;
    c = (c << 6) | (b & 0x3F);
  }
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

char32_t DecodeUtf8Char(std::string_view text, std::size_t& length) noexcept {
  char32_t c;
  length = DecodeOne(text, c);
  if (length != 0) return c;
  length = 1;
  return kNotUtf8;
}

std::size_t CharacterCount(std::string_view text) noexcept {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++count) {
    char32_t c;
    const std::size_t length = DecodeOne(text.substr(i), c);
    i += length != 0 ? length : 1;
  }
  return count;
}

Utf8Prefix ClassifyUtf8Prefix(std::string_view bytes) noexcept {
  if (bytes.empty() || bytes.size() > 4) return Utf8Prefix::None;
  char32_t c;
  const std::size_t length = DecodeOne(bytes, c);
  if (length == bytes.size()) return Utf8Prefix::Complete;
  if (length != 0) return Utf8Prefix::None;
  // The continuation bytes still to come span a range of code points whose ends are the padding
  // of all 0x80 and of all 0xBF; the bounds that make a sequence ill-formed are aligned so that
  // when any code point of the range is well formed, one of its ends is.
  for (const char pad : {'\x80', '\xBF'}) {
    char padded[4] = {pad, pad, pad, pad};
    for (std::size_t i = 0; i < bytes.size(); ++i) padded[i] = bytes[i];
    if (DecodeOne(std::string_view(padded, 4), c) > bytes.size()) return Utf8Prefix::Partial;
  }
  return Utf8Prefix::None;
}

std::u32string DecodeUtf8(std::string_view text, bool* wellFormed) {
  if (wellFormed != nullptr) *wellFormed = true;
  std::u32string out;
  out.reserve(text.size());
  while (!text.empty()) {
    char32_t c;
    std::size_t length = DecodeOne(text, c);
    if (length == 0) {
      if (wellFormed != nullptr) *wellFormed = false;
      c = kReplacement;
      length = 1;
    }
    out.push_back(c);
    text.remove_prefix(length);
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace v4
}  // namespace ondrel::core
