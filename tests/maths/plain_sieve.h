// The reference the prime table is checked against: a plain sieve of Eratosthenes.
#pragma once

#include <cstdint>
#include <vector>

// isPrime[n] for every n up to top.
inline std::vector<bool> PlainSieve(std::int64_t top) {
  std::vector<bool> isPrime(top + 1, true);
  isPrime[0] = false;
  if (top >= 1) isPrime[1] = false;
  for (std::int64_t i = 2; i * i <= top; ++i) {
    if (!isPrime[i]) continue;
    for (std::int64_t k = i * i; k <= top; k += i) isPrime[k] = false;
  }
  return isPrime;
}
