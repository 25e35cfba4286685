// The digit base: the power of ten a request reaches, and the scratch values made in it.
#include <gtest/gtest.h>

#include <cstdint>

#include "ondrel/bigints/digit_base.h"

namespace {

using ondrel::bigints::ScratchValues;

struct BaseCase {
  const char* name;
  std::int32_t requested;
  std::int32_t base;
  std::int32_t digits;
};

class SetDigitBase : public ::testing::TestWithParam<BaseCase> {
 protected:
  // SetDigitBase makes the scratch values as well as setting the base, so each case destroys them
  // and leaves none to the next test.
  void TearDown() override { ondrel::bigints::DestroyScratchValues(); }
};

TEST_P(SetDigitBase, ReachesAPowerOfTen) {
  ondrel::bigints::SetDigitBase(GetParam().requested);
  EXPECT_EQ(ondrel::bigints::DigitBase, GetParam().base);
  EXPECT_EQ(ondrel::bigints::DigitsPerElement, GetParam().digits);
}

// The expected bases fit one rule: clamp the request to 10 to 1000000, keep its first two digits,
// then go up to a power of ten unless it is one already. So 109 counts as 100 and stays there,
// while 110 goes up to 1000.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetDigitBase,
    ::testing::Values(BaseCase{"ten", 10, 10, 1}, BaseCase{"hundred", 100, 100, 2},
                      BaseCase{"thousand", 1000, 1000, 3},
                      BaseCase{"ten_thousand", 10000, 10000, 4},
                      BaseCase{"hundred_thousand", 100000, 100000, 5},
                      BaseCase{"million", 1000000, 1000000, 6},
                      BaseCase{"just_below_a_power_falls_to_the_one_below", 99, 100, 2},
                      BaseCase{"digits_beyond_the_second_do_not_count", 109, 100, 2},
                      BaseCase{"eleven_tens_reach_the_next_power", 110, 1000, 3},
                      BaseCase{"below_ten_clamped_to_ten", 5, 10, 1},
                      BaseCase{"negative_clamped_to_ten", -100000, 10, 1},
                      BaseCase{"above_a_million_clamped_to_a_million", 2000000, 1000000, 6}),
    [](const auto& info) { return std::string(info.param.name); });

// The values are made dirty in one base first, so that a second call which kept any old sign,
// digits or base would fail.
TEST(ScratchValues, AreMadeAfreshInTheNewBaseByEveryCall) {
  ondrel::bigints::SetDigitBase(100000);
  for (const auto& value : ScratchValues) {
    ASSERT_NE(value, nullptr);
    value->Sign = 1;
    value->Digits = {7, 8, 9};
  }
  ondrel::bigints::SetDigitBase(10);
  for (const auto& value : ScratchValues) {
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->Sign, 0);
    EXPECT_EQ(value->Digits, ondrel::bigints::TDigits{0});
    EXPECT_EQ(value->Base, 10);
  }
  ondrel::bigints::DestroyScratchValues();
  for (const auto& value : ScratchValues) EXPECT_EQ(value, nullptr);
}

TEST(TInteger, RecordsTheBaseInForceAndStartsAtZero) {
  ondrel::bigints::SetDigitBase(1000);
  ondrel::bigints::TInteger value;
  EXPECT_EQ(value.Base, 1000);
  EXPECT_EQ(value.Sign, 0);
  EXPECT_EQ(value.Digits, ondrel::bigints::TDigits{0});
  // SetDigitBase made the scratch values too, though this test reads none of them.
  ondrel::bigints::DestroyScratchValues();
}

// Zero is a single element holding 0, not an empty list, with sign 0. The base in force does not
// matter here, as the digits are assigned directly.
TEST(TInteger, SetZeroLeavesOneElement) {
  ondrel::bigints::TInteger value;
  value.Sign = -1;
  value.Digits = {12345, 67890, 3};
  value.SetZero();
  EXPECT_EQ(value.Sign, 0);
  EXPECT_EQ(value.Digits, ondrel::bigints::TDigits{0});
}

}  // namespace
