// Trial division of 32-bit numbers by odd primes, a block of sixteen divisors at a time.
#pragma once

#include <immintrin.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "maths/odd_divisor.h"

namespace maths {

// How a trial division ended: a divisor divides, a divisor above the root of the number was
// reached without one dividing, or the divisors ran out before either.
enum class TrialEnd { Factor, RootPassed, DivisorsRanOut };

// What a trial says of n's primality, or nothing when its divisors ran out first.
constexpr std::optional<bool> Verdict(TrialEnd end) {
  if (end == TrialEnd::Factor) return false;
  if (end == TrialEnd::RootPassed) return true;
  return std::nullopt;
}

// Odd primes in ascending order, each with its inverse modulo 2^32 and the bound under which a
// product with that inverse marks a multiple (see OddDivisor).
//
// A prime above the root of n divides n only when a smaller prime does too (n is above every
// divisor), so testing the rest of a block past the root changes no answer. A block then costs
// one branch instead of two a divisor, and with AVX2 two vector multiplications: fewer branches,
// and the one that ends a trial, mispredicted as often as not, resolves sooner.
class TrialDivisors {
 public:
  static constexpr std::size_t BlockSize = 16;

  // oddPrime is above every divisor added before.
  void Add(std::uint32_t oddPrime);
  std::size_t Count() const { return Count_; }

  // Both test odd n against the divisors in ascending order and give the same answer; the
  // second needs a processor with AVX2 (HasAvx2), and is inline so that a caller compiled for
  // AVX2 absorbs it.
  TrialEnd Run(std::uint32_t n) const;
  [[gnu::target("avx2")]] TrialEnd RunAvx2(std::uint32_t n) const;

  static bool HasAvx2() { return __builtin_cpu_supports("avx2"); }

 private:
  std::size_t Count_ = 0;
  // Padded to whole blocks with lanes that never mark a factor of a nonzero n.
  std::vector<std::uint32_t> Inverses_;
  std::vector<std::uint32_t> Limits_;
  // For each block the square of its last divisor: a number below it has its root passed.
  std::vector<std::uint64_t> BlockSquares_;
};

inline TrialEnd TrialDivisors::Run(std::uint32_t n) const {
  for (std::size_t b = 0; b < BlockSquares_.size(); ++b) {
    bool hit = false;
    for (std::size_t k = b * BlockSize; k < (b + 1) * BlockSize; ++k) {
      hit |= OddDivisor{Inverses_[k], Limits_[k]}.Divides(n);
    }
    if (hit) return TrialEnd::Factor;
    if (BlockSquares_[b] > n) return TrialEnd::RootPassed;
  }
  return TrialEnd::DivisorsRanOut;
}

[[gnu::target("avx2")]] inline TrialEnd TrialDivisors::RunAvx2(std::uint32_t n) const {
  static_assert(BlockSize * sizeof(std::uint32_t) == 2 * sizeof(__m256i));
  const __m256i broadcast = _mm256_set1_epi32(static_cast<int>(n));
  const auto* inverses = reinterpret_cast<const __m256i*>(Inverses_.data());
  const auto* limits = reinterpret_cast<const __m256i*>(Limits_.data());
  for (std::size_t b = 0; b < BlockSquares_.size(); ++b) {
    const __m256i low = _mm256_mullo_epi32(broadcast, _mm256_loadu_si256(inverses + 2 * b));
    const __m256i high = _mm256_mullo_epi32(broadcast, _mm256_loadu_si256(inverses + 2 * b + 1));
    const __m256i hits = _mm256_or_si256(
        _mm256_cmpeq_epi32(_mm256_min_epu32(low, _mm256_loadu_si256(limits + 2 * b)), low),
        _mm256_cmpeq_epi32(_mm256_min_epu32(high, _mm256_loadu_si256(limits + 2 * b + 1)), high));
    if (!_mm256_testz_si256(hits, hits)) return TrialEnd::Factor;
    if (BlockSquares_[b] > n) return TrialEnd::RootPassed;
  }
  return TrialEnd::DivisorsRanOut;
}

}  // namespace maths
