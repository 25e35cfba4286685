// The word-at-a-time digit scan against a byte-at-a-time one: every start in texts of every
// length around the eight-byte word, with the bytes either side of '0'..'9' and bytes from 0x80,
// where the scan's carries and borrows would show.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "ondrel/core/internal/digit_run.h"

namespace {

struct Scan {
  std::size_t count = 0;
  std::uint64_t value = 0;
  std::size_t end = 0;
  bool operator==(const Scan&) const = default;
};

Scan ByteAtATime(const std::string& text, std::size_t i, std::uint64_t value) {
  const std::size_t start = i;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + static_cast<std::uint64_t>(text[i] - '0');
  }
  return {i - start, value, i};
}

Scan WordAtATime(const std::string& text, std::size_t i, std::uint64_t value) {
  const std::size_t count = ondrel::core::ReadDigitRun(text, i, value);
  return {count, value, i};
}

TEST(DigitRun, MatchesTheByteScanAtEveryStart) {
  const std::string others = std::string("/:. -\0\x7f\x80\xb9\xba\xc2\xff", 12);
  std::mt19937 random(8);
  for (int round = 0; round < 20000; ++round) {
    std::string text(random() % 30, '0');
    for (char& c : text) {
      // Mostly digits, so that runs reach past a word.
      c = random() % 5 != 0 ? static_cast<char>('0' + random() % 10)
                            : others[random() % others.size()];
    }
    const std::uint64_t before = random() % 3 == 0 ? 0 : random() % 1000;
    for (std::size_t i = 0; i <= text.size(); ++i) {
      ASSERT_EQ(WordAtATime(text, i, before), ByteAtATime(text, i, before))
          << '"' << text << "\" from " << i;
    }
  }
}

TEST(DigitRun, LongRunsJoinTheirWords) {
  const std::string digits = "1234567890123456789";  // 19 digits still fit a word
  for (std::size_t length = 0; length <= digits.size(); ++length) {
    const std::string text = digits.substr(0, length) + " mm";
    EXPECT_EQ(WordAtATime(text, 0, 0), ByteAtATime(text, 0, 0)) << text;
  }
}

}  // namespace
