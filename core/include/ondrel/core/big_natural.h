// A natural number of at most 384 bits with exact, checked arithmetic and no allocation: the
// exact values behind shop notation, which no 128-bit integer holds in every case.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

namespace ondrel::core {

// Raised when a result would not fit BigNatural (or a subtraction would go below zero, or a
// division by zero is asked for); a result is never cut short.
class TooLarge : public std::overflow_error {
 public:
  TooLarge() : std::overflow_error("number too large for exact arithmetic") {}
};

class BigNatural {
 public:
  static constexpr int kLimbs = 12;  // 384 bits: the widest value the reader builds times 10^18
  static constexpr int kBits = 32 * kLimbs;

  constexpr BigNatural() = default;
  BigNatural(std::uint64_t v) {  // NOLINT: a natural number is a BigNatural
    // One 64-bit store for both low limbs (x86-64 is little-endian), so that a copy reading
    // them back in one load is not stalled by two narrower stores.
    std::memcpy(limb_.data(), &v, sizeof v);
    size_ = v >> 32 != 0 ? 2 : v != 0 ? 1 : 0;
  }
  static BigNatural FromU128(unsigned __int128 v) {
    if (v >> 64 == 0) return BigNatural(static_cast<std::uint64_t>(v));
    BigNatural r;
    for (int i = 0; i < 4; ++i) r.limb_[i] = static_cast<std::uint32_t>(v >> (32 * i));
    r.size_ = 4;
    r.Trim();
    return r;
  }

  bool IsZero() const { return size_ == 0; }
  bool FitsU64() const { return size_ <= 2; }
  std::uint64_t ToU64() const {  // needs FitsU64()
    std::uint64_t v;
    std::memcpy(&v, limb_.data(), sizeof v);
    return v;
  }
  unsigned __int128 ToU128() const;  // needs the value below 2^128

  // Each throws TooLarge instead of losing a bit; a - b needs a >= b, a / b and a % b need b > 0.
  friend BigNatural operator+(const BigNatural& a, const BigNatural& b);
  friend BigNatural operator-(const BigNatural& a, const BigNatural& b);
  friend BigNatural operator*(const BigNatural& a, const BigNatural& b);
  friend BigNatural operator/(const BigNatural& a, const BigNatural& b);
  friend BigNatural operator%(const BigNatural& a, const BigNatural& b);
  BigNatural& operator*=(const BigNatural& b) { return *this = *this * b; }

  // Quotient and remainder of a / b in one division; b > 0.
  static void DivMod(const BigNatural& a, const BigNatural& b, BigNatural& quotient,
                     BigNatural& remainder) {
    if (a.FitsU64() && b.FitsU64() && !b.IsZero()) {  // the common case: one division
      const std::uint64_t x = a.ToU64(), y = b.ToU64();
      quotient = BigNatural(x / y);
      remainder = BigNatural(x % y);
      return;
    }
    LongDivMod(a, b, quotient, remainder);
  }

  friend std::strong_ordering operator<=>(const BigNatural& a, const BigNatural& b);
  friend bool operator==(const BigNatural& a, const BigNatural& b);

  // The decimal digits, without sign or leading zeros ("0" for zero), appended to `out`.
  void AppendDecimal(std::string& out) const;
  std::string ToDecimal() const;

 private:
  static void LongDivMod(const BigNatural& a, const BigNatural& b, BigNatural& quotient,
                         BigNatural& remainder);
  void Trim() {
    while (size_ > 0 && limb_[size_ - 1] == 0) --size_;
  }
  std::array<std::uint32_t, kLimbs> limb_{};
  int size_ = 0;  // limbs in use; limb_[size_ - 1] != 0
};

// 10^k for k >= 0.
BigNatural Pow10(int k);

// The decimal digits of v, without leading zeros ("0" for zero), appended to `out`.
void AppendDecimal(std::string& out, std::uint64_t v);

// The greatest common divisor; Gcd(a, 0) = a.
BigNatural Gcd(BigNatural a, BigNatural b);
std::uint64_t Gcd(std::uint64_t a, std::uint64_t b);

}  // namespace ondrel::core
