// The core's messages are its own words for every code: none names an option or a control of a
// face, and a face's hint follows the message only where one of its settings would read the
// text. Every code is reached, up to the first value that is none.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ondrel/core/convert.h"
#include "ondrel/core/errc.h"

namespace ondrel::core {
namespace {

// Every code: the values up to the first whose message is the one for no code.
std::vector<Errc> EveryCode() {
  std::vector<Errc> codes;
  for (int i = 0; i <= 0xFF && MessageText(static_cast<Errc>(i)) != "unknown fault"; ++i) {
    codes.push_back(static_cast<Errc>(i));
  }
  return codes;
}

// What a message may name: a sign, a comma, a letter, an invisible character, a look-alike, a
// byte that is not UTF-8, and nothing.
constexpr char32_t kCharacters[] = {'-', ',', 'x', 0x200B, 0x2014, 0xFF, 0};

constexpr FaultHints kHints{.calc = " <calc>", .decimal_comma = " <separator>"};

TEST(Messages, EveryCodeIsReached) {
  const std::vector<Errc> codes = EveryCode();
  ASSERT_FALSE(codes.empty());
  EXPECT_EQ(codes.back(), Errc::OutOfMemory);
}

TEST(Messages, NameNoOption) {
  for (const Errc ec : EveryCode()) {
    for (const char32_t c : kCharacters) {
      const std::string message = Message(ec, c);
      const int code = static_cast<int>(ec);
      EXPECT_EQ(message.find("--"), std::string::npos) << code << ": " << message;
      EXPECT_EQ(message.empty(), ec == Errc::Ok) << code;
      for (const bool needs_calc : {false, true}) {
        ConvertFault fault{ec, 1, c};
        fault.needs_calc = needs_calc;
        const std::string line = FaultLine(1, fault);
        EXPECT_EQ(line.find("--"), std::string::npos) << code << ": " << line;
        EXPECT_EQ(Hint(fault, {}), "") << code;
      }
    }
  }
}

// A code that names no character gives the same words either way, without building a string.
TEST(Messages, TextOfACodeThatNamesNoCharacter) {
  for (const Errc ec : EveryCode()) {
    const std::string_view text = MessageText(ec);
    if (!text.empty()) {
      EXPECT_EQ(Message(ec, 'x'), text) << static_cast<int>(ec);
    }
  }
  EXPECT_EQ(MessageText(Errc::UnexpectedCharacter), "");
  EXPECT_EQ(Message(Errc::UnexpectedCharacter, 'x'), "unexpected character 'x'");
}

struct HintCase {
  const char* name;
  ConvertFault fault;
  std::string line;
};

void PrintTo(const HintCase& c, std::ostream* os) {
  *os << c.name;
}

class FaultLineHint : public testing::TestWithParam<HintCase> {};

TEST_P(FaultLineHint, FollowsTheMessage) {
  EXPECT_EQ(FaultLine(3, GetParam().fault, kHints), GetParam().line);
}

ConvertFault NeedingCalc(char32_t c) {
  ConvertFault fault{Errc::UnexpectedCharacter, 2, c};
  fault.needs_calc = true;
  return fault;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FaultLineHint,
    testing::Values(
        HintCase{"operator", NeedingCalc('+'), "3:2: unexpected character '+' <calc>"},
        HintCase{"decimal_comma", {Errc::DecimalComma, 4, ','}, "3:4: decimal comma <separator>"},
        HintCase{"letter", {Errc::UnexpectedCharacter, 2, 'x'}, "3:2: unexpected character 'x'"},
        HintCase{"other", {Errc::DenominatorIsZero, 3}, "3:3: denominator is zero"}),
    [](const testing::TestParamInfo<HintCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ondrel::core
