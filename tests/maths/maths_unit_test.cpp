// The maths library's start-up builds the one prime table; its shut-down frees it.
#include <gtest/gtest.h>

#include "ondrel/maths/maths_unit.h"

namespace {

TEST(MathsUnit, OwnsThePrimeTableFromStartUpToShutDown) {
  ASSERT_EQ(ondrel::maths::Primes, nullptr);
  {
    ondrel::maths::MathsUnit unit;
    ASSERT_NE(ondrel::maths::Primes, nullptr);
    EXPECT_EQ(ondrel::maths::Primes->PrimeCount, 78499);
  }
  EXPECT_EQ(ondrel::maths::Primes, nullptr);
}

}  // namespace
