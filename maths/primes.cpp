#include "maths/primes.h"

#include <cmath>

namespace maths {

namespace {

static_assert(MaxTestValue > 0 && MaxTestValue < (std::int64_t{1} << 62),
              "the root of MaxTestValue must fit a signed 32-bit integer");

// The first prime above the root of every 32-bit number, 2^16 + 1: trial division of a 32-bit
// number never needs a larger divisor.
constexpr std::int64_t SmallDivisorsEnd = 65537;

// The wheel's steps through the residues 17, 19, 23, 29, 1, 7, 11, 13 modulo 30.
constexpr std::int64_t WheelSteps[8] = {4, 2, 4, 6, 2, 6, 4, 2};

// The root of a non-negative signed 64-bit n is below 2^31.5, so its integer part always fits.
// In the 64-bit significand of the extended type the rounded root never reaches the next
// integer, so its integer part is the exact integer root.
std::int64_t IntegerRoot(std::int64_t n) {
  return static_cast<std::int64_t>(std::sqrt(static_cast<long double>(n)));
}

// The search for the prime above n, for n at or above the last prime and below the largest
// 64-bit prime: odd candidates, and from the first odd multiple of 3 on only 6k - 1 and 6k + 1.
// Always inlined, so that the test of a candidate becomes part of the loop, in the AVX2 form
// where the caller is compiled for it.
template <class Test>
[[gnu::always_inline]] inline std::int64_t SearchAbove(std::int64_t n, const Test& isPrime) {
  std::int64_t c = (n % 2 == 0) ? n + 1 : n + 2;
  if (isPrime(c)) return c;
  while (c % 3 != 0) {
    c += 2;
    if (isPrime(c)) return c;
  }
  c -= 2;
  for (;;) {
    c += 4;
    if (isPrime(c)) return c;
    c += 2;
    if (isPrime(c)) return c;
  }
}

// The table's build is this search, almost 400000 candidates of a few dozen divisions each, so
// there the whole search is one function with trial division in AVX2 form.
struct Avx2Test {
  const TPrimes& Table;
  const TrialDivisors& Divisors;

  // c is odd and above the last prime, hence above every divisor.
  [[gnu::target("avx2")]] bool operator()(std::int64_t c) const {
    if (c <= INT64_C(0xFFFFFFFF)) {
      if (const auto prime = Verdict(Divisors.RunAvx2(static_cast<std::uint32_t>(c)))) {
        return *prime;
      }
    }
    return Table.IsPrime(c);
  }
};

[[gnu::target("avx2")]] std::int64_t SearchAboveAvx2(const TPrimes& table,
                                                     const TrialDivisors& divisors,
                                                     std::int64_t n) {
  return SearchAbove(n, Avx2Test{table, divisors});
}

}  // namespace

TPrimes::TPrimes() : Avx2(TrialDivisors::HasAvx2()) {
  std::vector<std::int32_t> sieve(SieveSize + 1, 0);
  // With these constants the list grows once, to 2 * SieveSize + 1 entries; room for that from
  // the start spares the growth a copy.
  PrimeList.reserve(2 * SieveSize + 1);
  PrimeList.assign(SieveSize + 1, 0);
  AuxList.assign(AuxListMax + 1, 0);

  // Entry j stands for the number j + 1 and holds it until it is struck.
  for (std::int32_t j = 1; j <= SieveSize; ++j) sieve[j] = j + 1;
  for (std::int32_t i = 1; i <= SieveSize / 2; ++i) {
    const std::int32_t p = sieve[i];
    if (p <= 0) continue;
    for (std::int32_t k = i + p; k <= SieveSize; k += p) sieve[k] = 0;
  }

  PrimeList[0] = -1;
  PrimeCount = 0;
  for (std::int32_t j = 1; j <= SieveSize; ++j) {
    if (sieve[j] > 0) Append(sieve[j]);
  }

  const auto limit = static_cast<std::int32_t>(IntegerRoot(MaxTestValue));
  while (PrimeList[PrimeCount] <= limit) Append(NextPrime(PrimeList[PrimeCount]));

  PrimeList.resize(PrimeCount + 1);
}

void TPrimes::Append(std::int64_t p) {
  ++PrimeCount;
  if (static_cast<std::int64_t>(PrimeList.size()) <= PrimeCount) {
    PrimeList.resize(PrimeList.size() + SieveSize);
  }
  PrimeList[PrimeCount] = p;
  // 2 is tested by parity.
  if (p != 2 && p <= SmallDivisorsEnd) OddPrimes.Add(static_cast<std::uint32_t>(p));
}

bool TPrimes::FindPrime(std::int64_t value, std::int32_t& index) const {
  std::int32_t lo = 1;
  std::int32_t hi = PrimeCount;
  while (lo <= hi) {
    const std::int32_t mid = (lo + hi) / 2;
    const std::int64_t entry = PrimeList[mid];
    if (entry == value) {
      index = mid;
      return true;
    }
    if (entry < value) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  index = lo;
  return false;
}

std::int64_t TPrimes::NextPrime(std::int64_t n) const {
  if (n < PrimeList[PrimeCount]) {
    std::int32_t index = 0;
    return FindPrime(n, index) ? PrimeList[index + 1] : PrimeList[index];
  }
  // Every candidate stays at or under the prime that ends the search, so stopping here keeps
  // each step inside the signed 64-bit range.
  if (n >= LargestInt64Prime) return 0;
  if (Avx2) return SearchAboveAvx2(*this, OddPrimes, n);
  return SearchAbove(n, [this](std::int64_t c) { return IsPrime(c); });
}

bool TPrimes::IsPrime(std::int64_t n) const {
  const std::int64_t last = PrimeList[PrimeCount];
  if (n <= last) {
    std::int32_t index = 0;
    return FindPrime(n, index);
  }
  if (const auto prime = Verdict(TableTrial(n))) return *prime;
  const std::int64_t root = IntegerRoot(n);
  if (last >= root) return true;
  return !HasWheelFactor(n, root, last);
}

// A prime p exceeds the integer root of n exactly when p * p exceeds n, so the table part needs
// no root: the extended root costs more than a whole trial division by the table, and only the
// wheel needs its value. Every table prime squared stays far inside 64 bits.
// n is above the last prime here, so it is positive and at least 50000.
TrialEnd TPrimes::TableTrial(std::int64_t n) const {
  if (n % 2 == 0) return TrialEnd::Factor;
  // The divisors hold every odd table prime up to 65537, all that a 32-bit n can need.
  if (n <= INT64_C(0xFFFFFFFF)) return OddPrimes.Run(static_cast<std::uint32_t>(n));
  for (std::int32_t i = 2; i <= PrimeCount; ++i) {
    const std::int64_t p = PrimeList[i];
    if (n % p == 0) return TrialEnd::Factor;
    if (p * p > n) return TrialEnd::RootPassed;
  }
  return TrialEnd::DivisorsRanOut;
}

// The candidates coprime to 30 from just above the last prime on; a candidate stays within 16 of
// the root, far inside the signed 64-bit range.
bool TPrimes::HasWheelFactor(std::int64_t n, std::int64_t root, std::int64_t lastPrime) {
  std::int64_t w = lastPrime + 2;
  while (w % 15 != 0) w -= 2;
  std::int64_t c = w - 2;
  for (;;) {
    for (int k = 0; k < 8; ++k) {
      c += WheelSteps[k];
      if ((k == 3 || k == 7) && c > root) return false;
      if (n % c == 0) return true;
    }
  }
}

}  // namespace maths
