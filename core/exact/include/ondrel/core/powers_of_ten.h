// The powers of ten that fit an unsigned 64-bit word, as one table for every reader and writer.
// The table is a constant, read by any thread.
#pragma once

#include <array>
#include <cstdint>

namespace ondrel::core {
inline namespace v4 {

inline constexpr int kMaxPowerOfTen = 19;  // 10^19 < 2^64 < 10^20

inline constexpr std::array<std::uint64_t, kMaxPowerOfTen + 1> kPowersOfTen = [] {
  std::array<std::uint64_t, kMaxPowerOfTen + 1> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
  return p;
}();

// 10^n for 0 <= n <= kMaxPowerOfTen.
constexpr std::uint64_t PowerOfTen(int n) noexcept {
  return kPowersOfTen[static_cast<std::size_t>(n)];
}

}  // namespace v4
}  // namespace ondrel::core
