// An exact signed number as every stage of the core works on it, from the reader to the
// writers: a sign and a fraction n / d, not always in lowest terms, on two machine words while
// both terms fit them, as nearly every value's do, and on BigNatural past that. Each step tries
// the words first and falls back to BigNatural in the same function, with the very terms the
// words would have had, so that a rule is written once and a value's answer does not depend on
// which width held it. A step too wide even for BigNatural returns false and leaves the value as
// it was. Zero is never negative.
#pragma once

#include <cstdint>
#include <new>
#include <type_traits>

#include "ondrel/core/internal/big_natural_arithmetic.h"
#include "ondrel/core/rational.h"

namespace ondrel::core {
inline namespace v4 {

// Room for the wide terms beside the words, filled only when a value needs them: unlike
// std::optional's, an empty one is made without a write to its storage, and a value on words is
// made for every line of a file.
template <class T>
class WideSlot {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                "kept as bytes");

 public:
  explicit operator bool() const noexcept { return full_; }
  const T* operator->() const noexcept { return std::launder(reinterpret_cast<const T*>(bytes_)); }
  T* operator->() noexcept { return std::launder(reinterpret_cast<T*>(bytes_)); }
  template <class... Args>
  void emplace(Args&&... args) {
    ::new (static_cast<void*>(bytes_)) T{static_cast<Args&&>(args)...};
    full_ = true;
  }
  void reset() noexcept { full_ = false; }

 private:
  alignas(T) unsigned char bytes_[sizeof(T)];
  bool full_ = false;
};

class Exact {
 public:
  Exact() = default;
  Exact(std::uint64_t n, std::uint64_t d = 1, bool negative = false) noexcept  // NOLINT: a number
      : n_(n), d_(d), negative_(negative && n != 0) {}
  // On words when both terms fit them; an overflow in either is no number (see Overflowed).
  Exact(bool negative, const BigNatural& n, const BigNatural& d);
  static Exact Of(const Rational& r) { return {r.negative, r.numerator, r.denominator}; }
  // In place, without the copy of a whole Exact that assigning a new one costs.
  void Assign(std::uint64_t n, std::uint64_t d) noexcept {
    n_ = n;
    d_ = d;
    negative_ = false;
    wide_.reset();
  }
  // mantissa / 10^places, for places up to 36.
  void AssignDecimal(std::uint64_t mantissa, int places);
  // whole + n / d as one fraction: (whole * d + n) / d.
  void AssignMixed(std::uint64_t whole, std::uint64_t n, std::uint64_t d) {
    SetTerms(false, U128{whole} * d + n, d);
  }

  bool Negative() const noexcept { return negative_; }
  bool IsZero() const noexcept { return wide_ ? wide_->n.IsZero() : n_ == 0; }
  bool OnWords() const noexcept { return !wide_; }
  // The terms on words, when OnWords().
  std::uint64_t WordNumerator() const noexcept { return n_; }
  std::uint64_t WordDenominator() const noexcept { return d_; }
  BigNatural Numerator() const { return wide_ ? wide_->n : BigNatural(n_); }
  BigNatural Denominator() const { return wide_ ? wide_->d : BigNatural(d_); }
  const BigNatural& WideNumerator() const noexcept { return wide_->n; }  // when !OnWords()
  const BigNatural& WideDenominator() const noexcept { return wide_->d; }
  // The number in lowest terms, as every Rational the core hands out is; this stays as it is.
  Rational ToRational() const;

  // The same number held on BigNatural though it fits words: the tests' way of sending a value
  // down the wide path of every stage, to hold both widths to the same answer.
  void Widen();

  void Negate() noexcept { negative_ = !negative_ && !IsZero(); }
  // this + b over the denominators' least common multiple, the terms no wider than that needs:
  // a sum of many values with like denominators stays as narrow as each.
  bool Add(const Exact& b) { return Add(b, false); }
  // this - b, as Add of -b without a copy of b.
  bool Subtract(const Exact& b) { return Add(b, true); }
  // Subtract when `subtract`, else Add: one call for a sum's either operator.
  bool Add(const Exact& b, bool subtract);
  // this * num / den as written, (n * num) / (d * den): a unit's scale.
  bool Scale(std::uint32_t num, std::uint32_t den);
  // this * b and this / b (b not zero): on words the plain products while they fit, on BigNatural
  // with the common factors of each numerator and the other denominator taken out first (Knuth,
  // The Art of Computer Programming, vol. 2, 4.5.1), so that lowest terms stay lowest.
  bool Multiply(const Exact& b);
  bool Divide(const Exact& b);
  // The same number in lowest terms, on words when they fit.
  void Reduce();

 private:
  using U128 = unsigned __int128;
  struct Wide {
    BigNatural n, d;
  };
  // Terms of up to 128 bits, on words when both fit them: inline, since nearly every step of
  // nearly every line ends here.
  void SetTerms(bool negative, U128 n, U128 d) {
    if ((n | d) >> 64 == 0) {
      n_ = static_cast<std::uint64_t>(n);
      d_ = static_cast<std::uint64_t>(d);
      negative_ = negative && n_ != 0;
      wide_.reset();
    } else {
      SetWideTerms(negative, n, d);
    }
  }
  void SetWideTerms(bool negative, U128 n, U128 d);
  void SetWide(bool negative, const BigNatural& n, const BigNatural& d);
  bool AddWide(const Exact& b, bool bNegative);
  bool ProductWide(bool negative, const BigNatural& n1, const BigNatural& d1, const BigNatural& n2,
                   const BigNatural& d2);

  std::uint64_t n_ = 0, d_ = 1;
  bool negative_ = false;
  WideSlot<Wide> wide_;  // the terms when either is past 64 bits; n_ and d_ unused then
};

}  // namespace v4
}  // namespace ondrel::core
