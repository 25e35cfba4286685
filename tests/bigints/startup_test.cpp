// The big-integer unit's start-up sets the digit base and creates the scratch values; its
// shut-down destroys them.
#include <gtest/gtest.h>

#include "ondrel/bigints/bigints_unit.h"
#include "ondrel/bigints/digit_base.h"

namespace {

using ondrel::bigints::ScratchValues;

// One test, so that nothing else in the program has touched the unit's values before it.
TEST(BigIntsUnit, SetsBaseAndScratchValuesForItsLifetime) {
  EXPECT_EQ(ondrel::bigints::DigitBase, 1000);
  EXPECT_EQ(ondrel::bigints::DigitsPerElement, 0);
  for (const auto& value : ScratchValues) EXPECT_EQ(value, nullptr);
  {
    ondrel::bigints::BigIntsUnit unit;
    EXPECT_EQ(ondrel::bigints::DigitBase, 100000);
    EXPECT_EQ(ondrel::bigints::DigitsPerElement, 5);
    for (const auto& value : ScratchValues) {
      ASSERT_NE(value, nullptr);
      EXPECT_EQ(value->Sign, 0);
      EXPECT_EQ(value->Digits, ondrel::bigints::TDigits{0});
      EXPECT_EQ(value->Base, 100000);
    }
  }
  for (const auto& value : ScratchValues) EXPECT_EQ(value, nullptr);
}

}  // namespace
