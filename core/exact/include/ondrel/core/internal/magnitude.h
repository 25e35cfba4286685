// A magnitude n / d as the reader builds it, in inches or in the unit read after it, not
// reduced: on two machine words while both terms fit them, as nearly every value's do, and on
// BigNatural past that. Every step gives the very terms that BigNatural's arithmetic gives, so
// the reader's result does not depend on which of the two held them; a step too wide for
// BigNatural throws TooLarge, as BigNatural's own arithmetic does.
#pragma once

#include <cstdint>
#include <optional>

#include "ondrel/core/gcd.h"
#include "ondrel/core/internal/big_natural_arithmetic.h"
#include "ondrel/core/powers_of_ten.h"

namespace ondrel::core {

class Magnitude {
 public:
  Magnitude(std::uint64_t n, std::uint64_t d = 1) : n_(n), d_(d) {}  // NOLINT: a fraction
  Magnitude(const BigNatural& n, const BigNatural& d) {
    if (n.FitsU64() && d.FitsU64()) {
      n_ = n.ToU64();
      d_ = d.ToU64();
    } else {
      wide_ = Wide{n, d};
    }
  }

  // mantissa / 10^places.
  static Magnitude Decimal(std::uint64_t mantissa, int places) {
    if (places <= kMaxPowerOfTen) return {mantissa, PowerOfTen(places)};
    return {BigNatural(mantissa), Pow10(places)};
  }

  // whole + n / d as one fraction: (whole * d + n) / d.
  static Magnitude Mixed(std::uint64_t whole, std::uint64_t n, std::uint64_t d) {
    return OfTerms(U128{whole} * d + n, d);
  }

  // Adds b over the denominators' least common multiple: (n * b.d/g + b.n * d/g) / (d/g * b.d),
  // g their greatest common divisor. In place, like Scale: a Magnitude is a large value to copy.
  void Add(const Magnitude& b) {
    if (!wide_ && !b.wide_) {
      const std::uint64_t g = Gcd(d_, b.d_);
      const std::uint64_t da = d_ / g, db = b.d_ / g;
      const U128 x = U128{n_} * db, y = U128{b.n_} * da;
      const U128 n = x + y;  // below 2^129 - 2: a carry past 128 bits is seen as n < x
      if (n >= x) {
        SetTerms(n, U128{da} * b.d_);
        return;
      }
    }
    const BigNatural ad = Denominator(), bd = b.Denominator();
    const BigNatural g = Gcd(ad, bd);
    const BigNatural da = ad / g, db = bd / g;
    *this = Magnitude(Numerator() * db + b.Numerator() * da, da * bd);
  }

  // Multiplies by num / den: (n * num) / (d * den).
  void Scale(std::uint32_t num, std::uint32_t den) {
    if (!wide_) {
      SetTerms(U128{n_} * num, U128{d_} * den);
    } else {
      *this = Magnitude(wide_->n * BigNatural(num), wide_->d * BigNatural(den));
    }
  }

  // Whether both terms are below `limit`, and then they are `n` and `d`.
  bool OnWords(std::uint64_t limit, std::uint64_t& n, std::uint64_t& d) const {
    if (wide_ || n_ >= limit || d_ >= limit) return false;
    n = n_;
    d = d_;
    return true;
  }

  BigNatural Numerator() const { return wide_ ? wide_->n : BigNatural(n_); }
  BigNatural Denominator() const { return wide_ ? wide_->d : BigNatural(d_); }

 private:
  using U128 = unsigned __int128;
  struct Wide {
    BigNatural n, d;
  };
  // Terms of up to 128 bits, on words when both fit them.
  static Magnitude OfTerms(U128 n, U128 d) {
    Magnitude m(0);
    m.SetTerms(n, d);
    return m;
  }
  void SetTerms(U128 n, U128 d) {
    if ((n | d) >> 64 == 0) {
      n_ = static_cast<std::uint64_t>(n);
      d_ = static_cast<std::uint64_t>(d);
      wide_.reset();
    } else {
      wide_ = Wide{FromU128(n), FromU128(d)};
    }
  }

  std::uint64_t n_ = 0, d_ = 1;
  std::optional<Wide> wide_;  // the terms when either is past 64 bits; n_ and d_ unused then
};

}  // namespace ondrel::core
