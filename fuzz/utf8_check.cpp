/*
 * Passes both calls straight to the core, so the checks count malformed bytes as its decoder does.
 */
#include "utf8_check.h"

#include "ondrel/core/utf8.h"

namespace fuzz {

std::u32string Decode(std::string_view text, bool& wellFormed) {
  return ondrel::core::DecodeUtf8(text, &wellFormed);
}

std::string Encode(char32_t c) {
  std::string out;
  ondrel::core::AppendUtf8(out, c);
  return out;
}

}  // namespace fuzz
