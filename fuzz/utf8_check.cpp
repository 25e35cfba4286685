#include "utf8_check.h"

#include <cstdint>

namespace fuzz {
namespace {

struct Lead {
  unsigned char First, Last;  // the lead byte's range
  unsigned char Low, High;    // the range of the second byte; later ones are 80..BF
  int Length;
};

// The well-formed sequences as the Unicode standard tabulates them.
constexpr Lead kLeads[] = {
    {0xC2, 0xDF, 0x80, 0xBF, 2}, {0xE0, 0xE0, 0xA0, 0xBF, 3}, {0xE1, 0xEC, 0x80, 0xBF, 3},
    {0xED, 0xED, 0x80, 0x9F, 3}, {0xEE, 0xEF, 0x80, 0xBF, 3}, {0xF0, 0xF0, 0x90, 0xBF, 4},
    {0xF1, 0xF3, 0x80, 0xBF, 4}, {0xF4, 0xF4, 0x80, 0x8F, 4},
};

bool InRange(unsigned char b, unsigned char low, unsigned char high) {
  return b >= low && b <= high;
}

}  // namespace

std::u32string Decode(std::string_view text, bool& wellFormed) {
  std::u32string out;
  wellFormed = true;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    if (b0 < 0x80) {
      out.push_back(b0);
      ++i;
      continue;
    }
    int length = 0;
    for (const Lead& lead : kLeads) {
      if (!InRange(b0, lead.First, lead.Last)) continue;
      if (i + lead.Length > text.size()) break;
      bool ok = InRange(static_cast<unsigned char>(text[i + 1]), lead.Low, lead.High);
      for (int k = 2; ok && k < lead.Length; ++k) {
        ok = InRange(static_cast<unsigned char>(text[i + k]), 0x80, 0xBF);
      }
      if (ok) length = lead.Length;
      break;
    }
    if (length == 0) {
      wellFormed = false;
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    char32_t c = b0 & (0xFF >> (length + 1));
    for (int k = 1; k < length; ++k) c = (c << 6) | (text[i + k] & 0x3F);
    out.push_back(c);
    i += length;
  }
  return out;
}

std::string Encode(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

}  // namespace fuzz
