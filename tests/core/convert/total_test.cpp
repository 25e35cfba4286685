// The total of --sum: plain decimals summed on a machine word beside the exact total, so the
// word's overflow and the values of other forms must leave the total exact.
#include <gtest/gtest.h>

#include <string>

#include "ondrel/core/total.h"

namespace {

using ondrel::core::ConvertSettings;
using ondrel::core::Total;

ConvertSettings Places(std::uint32_t places) {
  ConvertSettings s;
  s.choice.mode = ondrel::core::Mode::Decimal;
  s.choice.places = places;
  return s;
}

std::string Answer(const Total& total) {
  std::string out;
  EXPECT_FALSE(total.AppendAnswer(out));
  return out;
}

TEST(Total, StaysExactWhenTheWordOverflows) {
  Total total(Places(18));
  // Eighteen places with no whole digit, so that the word takes it and then overflows.
  ASSERT_FALSE(total.Add(".000000000000000001"));
  for (int i = 0; i < 400; ++i) ASSERT_FALSE(total.Add("999999999999999999"));
  EXPECT_EQ(Answer(total), "399999999999999999600.000000000000000001");
}

TEST(Total, CountsTimesAQuantityBeyondTheWord) {
  Total total(Places(0));
  ASSERT_FALSE(total.Add("999999999999999999", 999999999999999999));
  ASSERT_FALSE(total.Add("999999999999999999", 999999999999999999));
  EXPECT_EQ(Answer(total), "1999999999999999996000000000000000002");
}

TEST(Total, MixesPlainValuesWithOtherForms) {
  Total total(Places(4));
  for (const char* text : {"0.5", "12.7 mm", "1/3", "", "2' 1/2\"", "0.25"}) {
    ASSERT_FALSE(total.Add(text)) << text;
  }
  // 0.5 + 0.5 + 1/3 + 24.5 + 0.25 = 26.0833...
  EXPECT_EQ(Answer(total), "26.0833");
}

struct QuantityCase {
  const char* field;
  std::uint64_t count;  // when accepted
  std::int64_t column;  // of the fault, 0 when accepted
};

TEST(Quantity, WholeNumbersOfAtMostEighteenDigits) {
  const QuantityCase cases[] = {
      {"", 1, 0},
      {" 3 ", 3, 0},
      {"0", 0, 0},
      {"999999999999999999", 999999999999999999, 0},
      {"000999999999999999999", 999999999999999999, 0},  // leading zeros are not digits counted
      {"1000000000000000000", 0, 19},                    // nineteen digits
      {"9999999999999999999", 0, 19},
      {"two", 0, 1},
      {"2.5", 0, 2},
      {"-1", 0, 1},
  };
  for (const QuantityCase& c : cases) {
    std::uint64_t count = 0;
    const ondrel::core::ConvertFault fault = ondrel::core::ReadQuantity(c.field, count);
    if (c.column == 0) {
      EXPECT_FALSE(fault) << c.field;
      EXPECT_EQ(count, c.count) << c.field;
    } else {
      EXPECT_EQ(fault.ec, ondrel::core::Errc::InvalidQuantity) << c.field;
      EXPECT_EQ(fault.column, c.column) << c.field;
    }
  }
}

}  // namespace
