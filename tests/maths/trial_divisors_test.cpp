// Division-free divisibility: exact for every 32-bit operand, in both forms of the block trial.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

#include "maths/odd_divisor.h"
#include "maths/trial_divisors.h"

namespace {

using maths::OddDivisor;
using maths::TrialDivisors;
using maths::TrialEnd;

// Multiples and their neighbours at both ends of the 32-bit range, where a wrong bound or
// inverse would show first.
TEST(OddDivisor, DecidesLikeTheRemainderAtBothEndsOfTheRange) {
  for (const std::uint32_t d :
       {1u, 3u, 5u, 7u, 1009u, 65537u, 1000003u, 2147483647u, 4294967291u, 4294967295u}) {
    const OddDivisor divisor = OddDivisor::For(d);
    ASSERT_EQ(d * divisor.Inverse, 1u) << d;
    for (std::uint64_t k = 0; k < 64; ++k) {
      for (const std::uint64_t m : {k * d, UINT32_MAX / d * d - k * d}) {
        for (const std::uint64_t n : {m - 1, m, m + 1}) {
          if (n > UINT32_MAX) continue;
          const auto n32 = static_cast<std::uint32_t>(n);
          ASSERT_EQ(divisor.Divides(n32), n32 % d == 0) << n32 << " by " << d;
        }
      }
    }
  }
}

class Trial : public ::testing::Test {
 protected:
  void SetUp() override {
    // 30 divisors: one whole block and a padded one.
    for (std::uint32_t p = 3; divisors.Count() < 30; p += 2) {
      bool prime = true;
      for (std::uint32_t d = 3; d * d <= p; d += 2) prime = prime && p % d != 0;
      if (prime) divisors.Add(p);
    }
  }

  void ExpectBothForms(std::uint32_t n, TrialEnd end) {
    EXPECT_EQ(divisors.Run(n), end) << n;
    if (TrialDivisors::HasAvx2()) {
      EXPECT_EQ(divisors.RunAvx2(n), end) << n;
    }
  }

  TrialDivisors divisors;  // 3 to 127
};

TEST_F(Trial, EndsAtAFactorInEitherBlock) {
  ExpectBothForms(3 * 3, TrialEnd::Factor);
  ExpectBothForms(127 * 131, TrialEnd::Factor);
  ExpectBothForms(4294967295u, TrialEnd::Factor);  // 3 * 5 * 17 * 257 * 65537
}

TEST_F(Trial, EndsWhenTheRootIsPassed) {
  ExpectBothForms(131, TrialEnd::RootPassed);
  ExpectBothForms(127 * 127 - 2, TrialEnd::RootPassed);  // 16127 is prime
}

TEST_F(Trial, RunsOutBelowTheRootOfALargerPrime) {
  ExpectBothForms(131 * 137, TrialEnd::DivisorsRanOut);
  ExpectBothForms(4294967291u, TrialEnd::DivisorsRanOut);  // the largest 32-bit prime
}

}  // namespace
