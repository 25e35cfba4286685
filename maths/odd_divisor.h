// Exact divisibility of 32-bit numbers by a fixed odd divisor, without a hardware division.
#pragma once

#include <cstdint>

namespace maths {

// An odd d has an inverse modulo 2^32. Multiplying by it maps the multiples 0, d, 2d, ... of d
// one-to-one onto the quotients 0, 1, 2, ... up to (2^32 - 1) / d, and every other 32-bit number
// above that bound, so one multiplication and one comparison decide divisibility exactly.
struct OddDivisor {
  std::uint32_t Inverse = 0;  // d * Inverse = 1 modulo 2^32
  std::uint32_t Limit = 0;    // (2^32 - 1) / d, the largest quotient a 32-bit multiple of d has

  static constexpr OddDivisor For(std::uint32_t d) {
    // 3d xor 2 is already right in the low 5 bits; each Newton step doubles the right bits.
    std::uint32_t x = (3 * d) ^ 2;
    for (int i = 0; i < 3; ++i) x *= 2 - d * x;
    return {x, UINT32_MAX / d};
  }

  constexpr bool Divides(std::uint32_t n) const { return n * Inverse <= Limit; }
};

}  // namespace maths
