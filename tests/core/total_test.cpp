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
  ASSERT_FALSE(total.Add("0.000000000000000001"));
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

}  // namespace
