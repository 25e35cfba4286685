// Checked arithmetic on BigNatural for the core's own use: a result that would not fit, a
// subtraction below zero or a division by zero throws TooLarge, which the public calls turn into
// an error code; a result is never cut short.
#pragma once

#include <stdexcept>

#include "ondrel/core/big_natural.h"

namespace ondrel::core {

class TooLarge : public std::overflow_error {
 public:
  TooLarge() : std::overflow_error("number too large for exact arithmetic") {}
};

struct BigNaturalArithmetic {
  static BigNatural Add(const BigNatural& a, const BigNatural& b);
  static BigNatural Subtract(const BigNatural& a, const BigNatural& b);  // needs a >= b
  static BigNatural Multiply(const BigNatural& a, const BigNatural& b);
  static void LongDivMod(const BigNatural& a, const BigNatural& b, BigNatural& quotient,
                         BigNatural& remainder);
  static BigNatural FromU128(unsigned __int128 v) noexcept {
    if (v >> 64 == 0) return BigNatural(static_cast<std::uint64_t>(v));
    BigNatural r;
    for (int i = 0; i < 4; ++i) r.limb_[i] = static_cast<std::uint32_t>(v >> (32 * i));
    r.size_ = 4;
    r.Trim();
    return r;
  }
  static unsigned __int128 ToU128(const BigNatural& v) noexcept {  // needs v < 2^128
    unsigned __int128 r = 0;
    for (int i = 3; i >= 0; --i) r = r << 32 | v.limb_[i];
    return r;
  }
};

inline BigNatural FromU128(unsigned __int128 v) noexcept {
  return BigNaturalArithmetic::FromU128(v);
}
inline unsigned __int128 ToU128(const BigNatural& v) noexcept {
  return BigNaturalArithmetic::ToU128(v);
}

inline BigNatural operator+(const BigNatural& a, const BigNatural& b) {
  return BigNaturalArithmetic::Add(a, b);
}
inline BigNatural operator-(const BigNatural& a, const BigNatural& b) {
  return BigNaturalArithmetic::Subtract(a, b);
}
inline BigNatural operator*(const BigNatural& a, const BigNatural& b) {
  return BigNaturalArithmetic::Multiply(a, b);
}
inline BigNatural& operator*=(BigNatural& a, const BigNatural& b) {
  return a = a * b;
}

// Quotient and remainder of a / b in one division; b > 0.
inline void DivMod(const BigNatural& a, const BigNatural& b, BigNatural& quotient,
                   BigNatural& remainder) {
  if (a.FitsU64() && b.FitsU64() && !b.IsZero()) {  // the common case: one division
    const std::uint64_t x = a.ToU64(), y = b.ToU64();
    quotient = BigNatural(x / y);
    remainder = BigNatural(x % y);
    return;
  }
  BigNaturalArithmetic::LongDivMod(a, b, quotient, remainder);
}
inline BigNatural operator/(const BigNatural& a, const BigNatural& b) {
  BigNatural q, r;
  DivMod(a, b, q, r);
  return q;
}
inline BigNatural operator%(const BigNatural& a, const BigNatural& b) {
  BigNatural q, r;
  DivMod(a, b, q, r);
  return r;
}

// 10^k for k >= 0.
BigNatural Pow10(int k);

// The greatest common divisor; Gcd(a, 0) = a.
BigNatural Gcd(BigNatural a, BigNatural b);

}  // namespace ondrel::core
