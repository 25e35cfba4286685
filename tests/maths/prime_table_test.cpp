// The prime table: its contents after the build and its three queries.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "ondrel/maths/primes.h"
#include "plain_sieve.h"

namespace {

using ondrel::maths::TPrimes;

// Fixture that builds one table per suite, not per test. IsPrime, NextPrime and FindPrime derive
// from it and are suites of their own, so each builds the table anew into the same static pointer.
// Tests share the object and must leave it as they found it.
class PrimeTable : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Table = std::make_unique<TPrimes>(); }
  static void TearDownTestSuite() { Table.reset(); }
  static std::unique_ptr<TPrimes> Table;
};
std::unique_ptr<TPrimes> PrimeTable::Table;

TEST_F(PrimeTable, HoldsEveryPrimeUpToTheFirstAboveOneMillion) {
  // 78498 primes lie below a million and 1000003 is the next one. Entry 0 holds -1, so the list is
  // one longer than the count and the k-th prime stands at index k.
  EXPECT_EQ(Table->PrimeCount, 78499);
  ASSERT_EQ(Table->PrimeList.size(), 78500u);
  EXPECT_EQ(Table->PrimeList[0], -1);
  EXPECT_EQ(Table->PrimeList[1], 2);
  EXPECT_EQ(Table->PrimeList[78498], 999983);
  EXPECT_EQ(Table->PrimeList[78499], 1000003);

  const std::vector<bool> isPrime = PlainSieve(1000003);
  // Starts at 1 to pass over the -1 and moves only on a prime, so a missing, extra or misplaced
  // entry stops the test at the first mismatch.
  std::size_t entry = 1;
  for (std::int64_t n = 2; n <= 1000003; ++n) {
    if (!isPrime[n]) continue;
    ASSERT_EQ(Table->PrimeList[entry], n) << "entry " << entry;
    ++entry;
  }
  // Reaching the size exactly shows that no entry follows 1000003.
  EXPECT_EQ(entry, Table->PrimeList.size());
}

TEST_F(PrimeTable, KeepsItsAuxiliaryListOfZeros) {
  EXPECT_EQ(Table->AuxList, std::vector<std::int64_t>(ondrel::maths::AuxListMax + 1, 0));
}

// name becomes the end of the test's name, so it must be unique in its table and made of letters,
// digits and underscores.
struct IsPrimeCase {
  const char* name;
  std::int64_t n;
  bool prime;
};

class IsPrime : public PrimeTable, public ::testing::WithParamInterface<IsPrimeCase> {};

TEST_P(IsPrime, Answers) {
  EXPECT_EQ(Table->IsPrime(GetParam().n), GetParam().prime);
}

// 1000033 times the prime 9223067675599: the wheel finds the factor at the top of the range.
constexpr std::int64_t WheelFactorNearTop = INT64_C(9223372036832294767);

// The larger cases sit around the square of the table's last prime: 1000006000009 is 1000003
// squared, 1000006000093 has its root between 1000003 and 1000004, and 1000070001221 is 1000033
// times 1000037, both beyond the table.
INSTANTIATE_TEST_SUITE_P(
    Cases, IsPrime,
    ::testing::Values(IsPrimeCase{"negative", -7, false}, IsPrimeCase{"zero", 0, false},
                      IsPrimeCase{"one", 1, false}, IsPrimeCase{"two", 2, true},
                      IsPrimeCase{"three", 3, true}, IsPrimeCase{"four", 4, false},
                      IsPrimeCase{"last_sieved_prime", 49999, true},
                      IsPrimeCase{"last_prime_found_by_search", 1000003, true},
                      IsPrimeCase{"beyond_table_multiple_of_3", 1000005, false},
                      IsPrimeCase{"beyond_table_root_passed_inside_table", 1000033, true},
                      IsPrimeCase{"square_of_last_prime", INT64_C(1000006000009), false},
                      IsPrimeCase{"prime_whose_root_is_the_last_prime", INT64_C(1000006000093),
                                  true},
                      IsPrimeCase{"factor_found_by_wheel", INT64_C(1000070001221), false},
                      IsPrimeCase{"prime_past_which_wheel_runs", INT64_C(10000000000037), true},
                      IsPrimeCase{"smallest_int64", INT64_MIN, false},
                      IsPrimeCase{"largest_int64_divisible_by_7", INT64_MAX, false},
                      IsPrimeCase{"wheel_factor_near_largest_int64", WheelFactorNearTop, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct NextPrimeCase {
  const char* name;
  std::int64_t n;
  std::int64_t next;
};

class NextPrime : public PrimeTable, public ::testing::WithParamInterface<NextPrimeCase> {};

TEST_P(NextPrime, Answers) {
  EXPECT_EQ(Table->NextPrime(GetParam().n), GetParam().next);
}

// The answer is strictly above n, so 2 gives 3. 0 stands for no larger prime in the Int64 range;
// not being prime, it cannot be taken for an answer.
INSTANTIATE_TEST_SUITE_P(Cases, NextPrime,
                         ::testing::Values(NextPrimeCase{"negative", -5, 2},
                                           NextPrimeCase{"zero", 0, 2}, NextPrimeCase{"one", 1, 2},
                                           NextPrimeCase{"two", 2, 3}, NextPrimeCase{"three", 3, 5},
                                           NextPrimeCase{"last_sieved_prime", 49999, 50021},
                                           NextPrimeCase{"prime_before_last", 999983, 1000003},
                                           NextPrimeCase{"one_million", 1000000, 1000003},
                                           NextPrimeCase{"last_prime", 1000003, 1000033},
                                           NextPrimeCase{"beyond_table", 1000033, 1000037},
                                           NextPrimeCase{"smallest_int64", INT64_MIN, 2},
                                           NextPrimeCase{"largest_int64_prime_has_no_successor",
                                                         ondrel::maths::LargestInt64Prime, 0},
                                           NextPrimeCase{"largest_int64", INT64_MAX, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// index is checked for a miss too: it is the place of the first prime above the value. 4 gives 3,
// where 5 stands; 2000000 gives 78500, one past the last entry, which must not be used to read the
// list.
struct FindPrimeCase {
  const char* name;
  std::int64_t value;
  bool found;
  std::int32_t index;
};

class FindPrime : public PrimeTable, public ::testing::WithParamInterface<FindPrimeCase> {};

TEST_P(FindPrime, Answers) {
  // No case expects -1, so a call that leaves index unset fails.
  std::int32_t index = -1;
  EXPECT_EQ(Table->FindPrime(GetParam().value, index), GetParam().found);
  EXPECT_EQ(index, GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindPrime,
    ::testing::Values(FindPrimeCase{"first_prime", 2, true, 1},
                      FindPrimeCase{"composite_stands_before_next_prime", 4, false, 3},
                      FindPrimeCase{"one", 1, false, 1}, FindPrimeCase{"minus_one", -1, false, 1},
                      FindPrimeCase{"last_prime", 1000003, true, 78499},
                      FindPrimeCase{"beyond_table", 2000000, false, 78500},
                      FindPrimeCase{"smallest_int64", INT64_MIN, false, 1},
                      FindPrimeCase{"largest_int64", INT64_MAX, false, 78500}),
    [](const auto& info) { return std::string(info.param.name); });

// Beyond the table up to twice its end: IsPrime decides by trial division, NextPrime by the
// search that built the table.
TEST_F(PrimeTable, AgreesWithTheSieveBeyondTheTable) {
  // The sieve must reach a prime at or above 2000000: from 1999993 the do loop below runs on to
  // 2000003, and a smaller top would let it read past the end.
  constexpr std::int64_t top = 2000003;
  const std::vector<bool> isPrime = PlainSieve(top);
  for (std::int64_t n = 1000000; n <= top; ++n) {
    ASSERT_EQ(Table->IsPrime(n), isPrime[n]) << n;
  }
  std::int64_t expected = 1000003;
  // Both sides step from prime to prime, so a prime that NextPrime passes over shows at the next
  // comparison.
  for (std::int64_t p = 1000003; p < 2000000; p = Table->NextPrime(p)) {
    ASSERT_EQ(p, expected);
    do ++expected;
    while (!isPrime[expected]);
  }
}

// Around 2^32, far beyond the table: trial division by the table alone decides.
TEST_F(PrimeTable, AgreesWithPlainTrialDivisionAcrossTwoToThe32) {
  // 65537 squared is 4295098369, above 2^32 + 3000, so the sieve holds every divisor the loop can
  // reach.
  const std::vector<bool> small = PlainSieve(65537);
  const auto reference = [&](std::int64_t n) {
    for (std::int64_t d = 2; d * d <= n; ++d) {
      if (small[d] && n % d == 0) return false;
    }
    return true;
  };
  constexpr std::int64_t edge = INT64_C(1) << 32;
  // Asked for ahead and compared when the walk reaches a prime. NextPrime looks strictly above its
  // argument, so the first n is left out of the comparison.
  std::int64_t next = Table->NextPrime(edge - 3000);
  for (std::int64_t n = edge - 3000; n <= edge + 3000; ++n) {
    const bool prime = reference(n);
    ASSERT_EQ(Table->IsPrime(n), prime) << n;
    if (n > edge - 3000 && prime) {
      ASSERT_EQ(next, n);
      next = Table->NextPrime(n);
    }
  }
}

}  // namespace
