// The table of every prime up to the first prime above one million, and the queries it answers.
#pragma once

#include <cstdint>
#include <vector>

namespace ondrel::maths {

// AuxList gets AuxListMax + 1 entries.
inline constexpr std::int32_t AuxListMax = 200;
// The table reaches the first prime above the integer square root of this value.
inline constexpr std::int64_t MaxTestValue = 1000000000000;

// The largest prime a signed 64-bit integer holds, 2^63 - 25: NextPrime has no answer from here on.
inline constexpr std::int64_t LargestInt64Prime = INT64_MAX - 24;

class TPrimes {
 public:
  // Builds the whole table by a sieve; it does not change afterwards.
  TPrimes();
  virtual ~TPrimes() = default;
  TPrimes(const TPrimes&) = delete;
  TPrimes& operator=(const TPrimes&) = delete;

  // Decides every signed 64-bit n; beyond the table by trial division, up to the integer root.
  bool IsPrime(std::int64_t n) const;
  // The smallest prime above n; every n below 2 gives 2. No prime above LargestInt64Prime fits,
  // so from there on the answer is 0, which no caller can take for a prime.
  std::int64_t NextPrime(std::int64_t n) const;
  // Whether value is in the table; index is its entry or, when it is absent, the entry of the
  // first prime above it (1 below 2, PrimeCount + 1 above the last prime).
  bool FindPrime(std::int64_t value, std::int32_t& index) const;

  // Entry 0 holds -1 and is never searched; entries 1 to PrimeCount hold the primes ascending.
  std::vector<std::int64_t> PrimeList;
  std::int32_t PrimeCount = 0;
  // Kept at AuxListMax + 1 zero entries for the table's whole life.
  std::vector<std::int64_t> AuxList;

 private:
  static bool HasWheelFactor(std::int64_t n, std::int64_t root, std::int64_t lastPrime);
};

}  // namespace ondrel::maths
