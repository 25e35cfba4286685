// The one UTF-8 decoder against the well-formed sequences as the Unicode standard tabulates them
// (Table 3-7): every lead byte with the edges of its second byte's range, each one step outside.
#include <gtest/gtest.h>

#include <string>

#include "ondrel/core/utf8.h"

namespace {

using ondrel::core::DecodeUtf8Char;
using ondrel::core::kNotUtf8;

struct Lead {
  unsigned char first, last;  // the lead byte's range
  unsigned char low, high;    // the range of the second byte; later ones are 80..BF
  int length;
};

constexpr Lead kLeads[] = {
    {0xC2, 0xDF, 0x80, 0xBF, 2}, {0xE0, 0xE0, 0xA0, 0xBF, 3}, {0xE1, 0xEC, 0x80, 0xBF, 3},
    {0xED, 0xED, 0x80, 0x9F, 3}, {0xEE, 0xEF, 0x80, 0xBF, 3}, {0xF0, 0xF0, 0x90, 0xBF, 4},
    {0xF1, 0xF3, 0x80, 0xBF, 4}, {0xF4, 0xF4, 0x80, 0x8F, 4},
};

std::string Sequence(unsigned lead, unsigned second, int length) {
  std::string s{static_cast<char>(lead), static_cast<char>(second)};
  while (static_cast<int>(s.size()) < length) s += '\x80';
  return s;
}

TEST(Utf8, DecodesExactlyTheWellFormedSequences) {
  for (unsigned lead = 0x80; lead <= 0xFF; ++lead) {
    const Lead* found = nullptr;
    for (const Lead& l : kLeads) {
      if (lead >= l.first && lead <= l.last) found = &l;
    }
    for (unsigned second = 0x00; second <= 0xFF; ++second) {
      const int length = found ? found->length : 2;
      const std::string s = Sequence(lead, second, length);
      std::size_t used = 0;
      const char32_t c = DecodeUtf8Char(s, used);
      const bool wellFormed = found && second >= found->low && second <= found->high;
      if (wellFormed) {
        EXPECT_EQ(used, static_cast<std::size_t>(length)) << std::hex << lead << ' ' << second;
        std::string back;
        ondrel::core::AppendUtf8(back, c);
        EXPECT_EQ(back, s);
      } else {
        EXPECT_EQ(c, kNotUtf8) << std::hex << lead << ' ' << second;
        EXPECT_EQ(used, 1u);
      }
    }
  }
}

TEST(Utf8, CountsEveryMalformedByteAsOneCharacter) {
  bool wellFormed = true;
  EXPECT_EQ(ondrel::core::DecodeUtf8("a\xE2\x80"
                                     "b\xFF",
                                     &wellFormed),
            U"a\uFFFD\uFFFDb\uFFFD");
  EXPECT_FALSE(wellFormed);
  EXPECT_EQ(ondrel::core::DecodeUtf8("\u00BD\u2044", &wellFormed), U"\u00BD\u2044");
  EXPECT_TRUE(wellFormed);
  std::size_t used = 0;
  EXPECT_EQ(DecodeUtf8Char("\xF0\x9F\x98", used), kNotUtf8);  // cut short
}

// The counts the reader's columns are made of: as many characters as DecodeUtf8 gives.
TEST(Utf8, CountsCharactersAsTheDecoderStepsThroughThem) {
  for (const char* text : {"", "5' 3-1/2\"", "3\u00BD\u2033",
                           "\xE2\x80"
                           "b\xFF\x80",
                           "\xF0\x9F\x98\x80\xF0\x9F\x98", "\xED\xA0\x80"}) {
    EXPECT_EQ(ondrel::core::CharacterCount(text), ondrel::core::DecodeUtf8(text).size()) << text;
  }
}

}  // namespace
