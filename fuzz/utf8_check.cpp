/*
 * Forwards decoding and encoding to the core, so malformed bytes are replaced by its rules.
 */
#include "utf8_check.h"

#include "ondrel/core/utf8.h"

namespace ondrel::fuzz {

std::u32string Decode(std::string_view text, bool& wellFormed) {
  return core::DecodeUtf8(text, &wellFormed);
}

std::string Encode(char32_t c) {
  std::string out;
  core::AppendUtf8(out, c);
  return out;
}

}  // namespace ondrel::fuzz
