// The greatest common divisor of two integers of one type, by Euclid's remainders: the one GCD
// of the core, the window's fraction writer and the prime table's maths unit. A pure function:
// re-entrant, sharing nothing.
#pragma once

#include <concepts>
#include <type_traits>

namespace ondrel::core {
inline namespace v4 {

// Gcd(a, 0) = a and Gcd(0, b) = b; for signed types the result takes the sign that the
// truncated remainders leave, and a remainder by -1 is 0 (the machine's division of the most
// negative value by -1 would trap instead).
template <std::integral T>
constexpr T Gcd(T a, T b) noexcept {
  while (b != 0) {
    T r;
    if constexpr (std::is_signed_v<T>) {
      r = b == -1 ? T{0} : static_cast<T>(a % b);
    } else {
      r = static_cast<T>(a % b);
    }
    a = b;
    b = r;
  }
  return a;
}

}  // namespace v4
}  // namespace ondrel::core
