#include "ondrel/maths/primes.h"

#include <algorithm>
#include <cmath>

namespace ondrel::maths {

namespace {

static_assert(MaxTestValue >= 4 && MaxTestValue < (std::int64_t{1} << 62),
              "the root of MaxTestValue must fit a signed 32-bit integer, and reach 2");

// The wheel's steps through the residues 17, 19, 23, 29, 1, 7, 11, 13 modulo 30.
constexpr std::int64_t WheelSteps[8] = {4, 2, 4, 6, 2, 6, 4, 2};

// The root of a non-negative signed 64-bit n is below 2^31.5, so its integer part always fits.
// In the 64-bit significand of the extended type the rounded root never reaches the next
// integer, so its integer part is the exact integer root.
std::int64_t IntegerRoot(std::int64_t n) {
  return static_cast<std::int64_t>(std::sqrt(static_cast<long double>(n)));
}

// Whether each odd number 2i + 1 up to top is composite, by the sieve of Eratosthenes. Even
// numbers are left out: they halve the bytes to strike, and 2 is the one even prime. In entry
// space the multiples p^2, p^2 + 2p, ... of an odd p are the entries p^2 / 2 + k p.
std::vector<unsigned char> OddComposites(std::int64_t top) {
  const std::size_t entries = static_cast<std::size_t>(top / 2 + 1);
  std::vector<unsigned char> composite(entries, 0);
  composite[0] = 1;  // 1
  for (std::size_t i = 1; (2 * i + 1) * (2 * i + 1) <= static_cast<std::size_t>(top); ++i) {
    if (composite[i]) continue;
    const std::size_t p = 2 * i + 1;
    for (std::size_t j = p * p / 2; j < entries; j += p) composite[j] = 1;
  }
  return composite;
}

}  // namespace

TPrimes::TPrimes() {
  // The sieve gives every prime up to limit; the first prime above it, which ends the table, is
  // NextPrime's to find: trial division by the primes up to limit decides numbers that large.
  const std::int64_t limit = IntegerRoot(MaxTestValue);
  const std::vector<unsigned char> composite = OddComposites(limit);
  // Counted first, so that the list is made once at its final size: -1, 2, the odd primes and
  // the prime above limit.
  PrimeList.reserve(3 +
                    static_cast<std::size_t>(std::count(composite.begin(), composite.end(), 0)));
  PrimeList.assign({-1, 2});
  for (std::size_t i = 1; i < composite.size(); ++i) {
    if (!composite[i]) PrimeList.push_back(static_cast<std::int64_t>(2 * i + 1));
  }
  PrimeCount = static_cast<std::int32_t>(PrimeList.size() - 1);
  PrimeList.push_back(NextPrime(limit));
  ++PrimeCount;
  AuxList.assign(AuxListMax + 1, 0);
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
  // Odd candidates, and from the first odd multiple of 3 on only 6k - 1 and 6k + 1.
  std::int64_t c = (n % 2 == 0) ? n + 1 : n + 2;
  if (IsPrime(c)) return c;
  while (c % 3 != 0) {
    c += 2;
    if (IsPrime(c)) return c;
  }
  c -= 2;
  for (;;) {
    c += 4;
    if (IsPrime(c)) return c;
    c += 2;
    if (IsPrime(c)) return c;
  }
}

bool TPrimes::IsPrime(std::int64_t n) const {
  const std::int64_t last = PrimeList[PrimeCount];
  if (n <= last) {
    std::int32_t index = 0;
    return FindPrime(n, index);
  }
  const std::int64_t root = IntegerRoot(n);
  for (std::int32_t i = 1; i <= PrimeCount; ++i) {
    const std::int64_t p = PrimeList[i];
    if (n % p == 0) return false;
    if (p > root) return true;
  }
  // The table ran out: at the root itself n is prime, below it the wheel goes on.
  if (last >= root) return true;
  return !HasWheelFactor(n, root, last);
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

}  // namespace ondrel::maths
