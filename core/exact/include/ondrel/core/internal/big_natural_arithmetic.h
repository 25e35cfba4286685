// Checked arithmetic on BigNatural for the core's own use: a result that would not fit is an
// overflow (BigNatural::Overflowed), never a number cut short, and every step with an overflow
// in it gives one again, so that a chain of steps is checked once at its end and the public
// calls turn it into Errc::TooLarge. A subtraction below zero and a division by zero are the
// caller's slips: they assert, and give an overflow where asserts are off.
#pragma once

#include "ondrel/core/big_natural.h"

namespace ondrel::core {
inline namespace v4 {

struct BigNaturalArithmetic {
  static BigNatural Overflow() noexcept {
    BigNatural r;
    r.size_ = BigNatural::kLimbs + 1;
    return r;
  }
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

inline BigNatural Overflow() noexcept {
  return BigNaturalArithmetic::Overflow();
}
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

}  // namespace v4
}  // namespace ondrel::core
