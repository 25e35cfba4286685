// The machine-word answers of plain decimals against the exact path they stand in for: the
// reader, the chooser and the writers must give the very same bytes in every mode and rounding.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "ondrel/core/chooser.h"
#include "ondrel/core/notation.h"
#include "ondrel/core/writers.h"
#include "plain_answer.h"

namespace {

using ondrel::core::Choice;
using ondrel::core::Mode;
using ondrel::core::Rounding;

// The reference answer, by the general route: read the text as an exact number of inches, choose,
// then write.
std::string ExactAnswer(const std::string& text, const Choice& choice, char separator) {
  // EXPECT and not ASSERT, here and in PlainAnswer: ASSERT returns without a value, which a
  // function returning a string cannot do.
  const ondrel::core::ReadResult read = ondrel::core::Read(text, {separator});
  EXPECT_TRUE(read) << text;
  const ondrel::core::ChooseResult chosen = ondrel::core::Choose(read.inches, choice);
  EXPECT_TRUE(chosen) << text;
  std::string out;
  // Only decimal answers need the number of places and the separator; Limit and Step answers are
  // both written as fractions.
  if (choice.mode == Mode::Decimal) {
    ondrel::core::AppendDecimal(out, chosen.answer, static_cast<int>(choice.places), separator);
  } else {
    ondrel::core::AppendFraction(out, chosen.answer);
  }
  return out;
}

std::string PlainAnswer(const std::string& text, const Choice& choice, char separator) {
  ondrel::core::PlainDecimal value;
  EXPECT_TRUE(ondrel::core::ReadPlainDecimal(text, separator, value)) << text;
  std::string out;
  ondrel::core::AppendPlainAnswer(value, choice, separator, out);
  return out;
}

// Texts of 1 to 18 digits with the separator anywhere among them or after them, and the edges.
std::vector<std::string> Texts(char separator) {
  // 0.5, 2.5 and 5.5 lie halfway between whole numbers, so limit 1, step 1 and 0 places each meet
  // a tie under Nearest. The long ones hold 18 digits, all before the separator, all after it, or
  // split 8 and 10.
  std::vector<std::string> texts = {"0",
                                    "0.5",
                                    "0.25",
                                    "1.",
                                    ".5",
                                    "999999999999999999",
                                    ".999999999999999999",
                                    "99999999.9999999999",
                                    ".000000000000000001",
                                    "5.5",
                                    "2.5",
                                    "0.0001"};
  for (std::string& t : texts) {
    for (char& c : t) {
      if (c == '.') c = separator;
    }
  }
  // A fixed seed, with % in place of a library distribution, gives the same texts on every run and
  // every standard library, so a failure can be repeated.
  std::mt19937_64 rng(17);
  for (int i = 0; i < 4000; ++i) {
    const int digits = 1 + static_cast<int>(rng() % 18);
    std::string t;
    for (int d = 0; d < digits; ++d) t += static_cast<char>('0' + rng() % 10);
    // For 3 digits this draws 0 to 4: 0 puts the separator first, 3 puts it after the last digit,
    // and 4 leaves a whole number without one.
    const std::size_t at = rng() % (t.size() + 2);
    if (at <= t.size()) t.insert(at, 1, separator);
    texts.push_back(t);
  }
  return texts;
}

TEST(PlainAnswer, SameBytesAsTheExactPath) {
  // The numbers after the mode are limit, step and places in that order, so a Step row fills limit
  // with 1 just to reach step. The rows include both ends: 1 and 2147483647, 0 and 18 places.
  const Choice choices[] = {
      {Mode::Limit, 1},         {Mode::Limit, 2},          {Mode::Limit, 100},
      {Mode::Limit, 65536},     {Mode::Limit, 2147483647}, {Mode::Step, 1, 1},
      {Mode::Step, 1, 64},      {Mode::Step, 1, 10},       {Mode::Step, 1, 2147483647},
      {Mode::Decimal, 1, 1, 0}, {Mode::Decimal, 1, 1, 3},  {Mode::Decimal, 1, 1, 18},
  };
  for (const char separator : {'.', ','}) {
    for (const std::string& text : Texts(separator)) {
      // Taken by copy, since the rounding is set on it below and the table is const.
      for (Choice choice : choices) {
        for (const Rounding r : {Rounding::Nearest, Rounding::Down, Rounding::Up}) {
          choice.rounding = r;
          // Stops at the first difference; with 4012 texts, 12 choices, 3 roundings and 2
          // separators, one fault could otherwise print many thousands of failures.
          ASSERT_EQ(PlainAnswer(text, choice, separator), ExactAnswer(text, choice, separator))
              << text << " mode " << static_cast<int>(choice.mode) << " limit " << choice.limit
              << " step " << choice.step << " places " << choice.places << " rounding "
              << static_cast<int>(r);
        }
      }
    }
  }
}

TEST(PlainAnswer, LeavesEverythingElseToTheReader) {
  ondrel::core::PlainDecimal value;
  // Just past what is accepted: 19 digits in a row, 19 places after the point, and no digit at
  // all. "1,5" is refused because the separator passed is a point; Texts(',') yields such texts
  // for the comma.
  for (const char* text : {"", ".", "-1", "+1", "1/2", "1 1/2", "1.2.3", "1234567890123456789",
                           "0.0000000000000000001", "1e5", " 1", "1,5"}) {
    EXPECT_FALSE(ondrel::core::ReadPlainDecimal(text, '.', value)) << text;
  }
}

}  // namespace
