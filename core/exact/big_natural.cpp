/*
 * Arithmetic, ordering and decimal output for natural numbers held in a fixed number of 32-bit
 * limbs, the least significant first. A result that does not fit becomes an overflow value, which
 * the arithmetic passes on, so a chain of steps can be tested once at its end. The size counts
 * limbs without leading zeros, which the ordering relies on, and limbs above it must be zero,
 * because Add and Subtract read them in the shorter operand. Division, Gcd and printing take
 * shorter routes when the values are small.
 */
#include "ondrel/core/big_natural.h"

#include "ondrel/core/gcd.h"
#include "ondrel/core/internal/big_natural_arithmetic.h"
#include "ondrel/core/powers_of_ten.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <utility>

namespace ondrel::core {
inline namespace v4 {

BigNatural BigNaturalArithmetic::Add(const BigNatural& a, const BigNatural& b) {
  if (a.Overflowed() || b.Overflowed()) return Overflow();
  BigNatural r;
  const int n = std::max(a.size_, b.size_);
  std::uint64_t carry = 0;
  for (int i = 0; i < n; ++i) {
    // Two limbs and a carry of at most 1 stay below 2^33, so the 64-bit carry cannot overflow.
    carry += std::uint64_t{a.limb_[i]} + b.limb_[i];
    r.limb_[i] = static_cast<std::uint32_t>(carry);
    carry >>= 32;
  }
  r.size_ = n;
  if (carry != 0) {
    if (n == BigNatural::kLimbs) return Overflow();
    r.limb_[n] = static_cast<std::uint32_t>(carry);
    r.size_ = n + 1;
  }
  return r;
}

BigNatural BigNaturalArithmetic::Subtract(const BigNatural& a, const BigNatural& b) {
  if (a.Overflowed() || b.Overflowed()) return Overflow();
  assert(!(a < b) && "a natural number has no negative difference");
  // Where assertions are compiled out, a negative difference becomes an overflow instead of
  // wrapping round.
  if (a < b) return Overflow();
  BigNatural r;
  std::int64_t borrow = 0;
  for (int i = 0; i < a.size_; ++i) {
    std::int64_t d = std::int64_t{a.limb_[i]} - b.limb_[i] - borrow;
    borrow = d < 0 ? 1 : 0;
    // A negative digit borrows 2^32 from the next limb: 0 - 1 gives -1, stored as 4294967295 with
    // a borrow of 1.
    r.limb_[i] = static_cast<std::uint32_t>(d + (borrow << 32));
  }
  r.size_ = a.size_;
  r.Trim();
  return r;
}

BigNatural BigNaturalArithmetic::Multiply(const BigNatural& a, const BigNatural& b) {
  if (a.Overflowed() || b.Overflowed()) return Overflow();
  if (a.IsZero() || b.IsZero()) return {};
  if (a.FitsU64() && b.FitsU64()) {  // the common case: one machine multiplication
    return FromU128(static_cast<unsigned __int128>(a.ToU64()) * b.ToU64());
  }
  // Factors of m and n limbs have a product of m + n - 1 or m + n limbs. If even the smaller count
  // is too many, the work is skipped; otherwise the exact count is tested after the
  // multiplication.
  if (a.size_ + b.size_ - 1 > BigNatural::kLimbs) return Overflow();
  std::array<std::uint32_t, 2 * BigNatural::kLimbs> w{};
  for (int i = 0; i < a.size_; ++i) {
    std::uint64_t carry = 0;
    for (int j = 0; j < b.size_; ++j) {
      // Limb product, old limb and carry add up to at most (2^32 - 1)^2 + 2(2^32 - 1) = 2^64 - 1,
      // so the sum just fits.
      carry += std::uint64_t{a.limb_[i]} * b.limb_[j] + w[i + j];
      w[i + j] = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
    // Plain assignment is enough, since no earlier row has reached this limb.
    w[i + b.size_] = static_cast<std::uint32_t>(carry);
  }
  int n = a.size_ + b.size_;
  while (n > 0 && w[n - 1] == 0) --n;
  if (n > BigNatural::kLimbs) return Overflow();
  BigNatural r;
  std::copy_n(w.begin(), n, r.limb_.begin());
  r.size_ = n;
  return r;
}

// Knuth's Algorithm D (The Art of Computer Programming, vol. 2, 4.3.1) on 32-bit limbs: each
// quotient digit is estimated from the top two limbs of the normalised divisor and corrected at
// most twice.
void BigNaturalArithmetic::LongDivMod(const BigNatural& a, const BigNatural& b,
                                      BigNatural& quotient, BigNatural& remainder) {
  assert(!b.IsZero() && "no division by zero");
  if (a.Overflowed() || b.Overflowed() || b.IsZero()) {
    quotient = remainder = Overflow();
    return;
  }
  if (a < b) {
    // The remainder is written before the quotient, so that `quotient` may be the same object as
    // `a`. The other paths work in locals and assign both results last for the same reason.
    remainder = a;
    quotient = BigNatural();
    return;
  }
  BigNatural q;
  if (b.size_ == 1) {
    std::uint64_t rest = 0;
    for (int i = a.size_ - 1; i >= 0; --i) {
      // `rest` is below the divisor and so below 2^32; the quotient of each step therefore fits
      // one limb.
      const std::uint64_t cur = rest << 32 | a.limb_[i];
      q.limb_[i] = static_cast<std::uint32_t>(cur / b.limb_[0]);
      rest = cur % b.limb_[0];
    }
    q.size_ = a.size_;
    q.Trim();
    quotient = q;
    remainder = BigNatural(rest);
    return;
  }
  const int n = b.size_, m = a.size_;
  // Shifting both numbers left until the divisor's top bit is set leaves the quotient unchanged
  // and makes the estimates close. A shift of 0 is handled apart below, because shifting a 32-bit
  // limb by 32 is undefined.
  const int s = std::countl_zero(b.limb_[n - 1]);
  std::array<std::uint32_t, BigNatural::kLimbs> vn{};
  std::array<std::uint32_t, BigNatural::kLimbs + 1> un{};
  for (int i = n - 1; i > 0; --i) {
    vn[i] = b.limb_[i] << s | (s ? b.limb_[i - 1] >> (32 - s) : 0);
  }
  vn[0] = b.limb_[0] << s;
  un[m] = s ? a.limb_[m - 1] >> (32 - s) : 0;
  for (int i = m - 1; i > 0; --i) {
    un[i] = a.limb_[i] << s | (s ? a.limb_[i - 1] >> (32 - s) : 0);
  }
  un[0] = a.limb_[0] << s;
  constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
  for (int j = m - n; j >= 0; --j) {
    const std::uint64_t top = std::uint64_t{un[j + n]} << 32 | un[j + n - 1];
    std::uint64_t qhat = top / vn[n - 1];
    std::uint64_t rhat = top % vn[n - 1];
    // The first test also keeps the product after it within 64 bits. Once rhat reaches 2^32 the
    // second test could no longer succeed, and rhat << 32 would lose bits, hence the break.
    while (qhat >= kBase || qhat * vn[n - 2] > (rhat << 32 | un[j + n - 2])) {
      --qhat;
      rhat += vn[n - 1];
      if (rhat >= kBase) break;
    }
    std::int64_t borrow = 0;
    std::uint64_t carry = 0;
    for (int i = 0; i < n; ++i) {
      const std::uint64_t p = qhat * vn[i] + carry;
      carry = p >> 32;
      const std::int64_t t = std::int64_t{un[i + j]} - borrow - static_cast<std::uint32_t>(p);
      un[i + j] = static_cast<std::uint32_t>(t);
      borrow = t < 0 ? 1 : 0;
    }
    const std::int64_t t = std::int64_t{un[j + n]} - borrow - static_cast<std::int64_t>(carry);
    un[j + n] = static_cast<std::uint32_t>(t);
    if (t < 0) {  // qhat was one too large: add the divisor back
      --qhat;
      std::uint64_t c = 0;
      for (int i = 0; i < n; ++i) {
        c += std::uint64_t{un[i + j]} + vn[i];
        un[i + j] = static_cast<std::uint32_t>(c);
        c >>= 32;
      }
      // The carry out of this limb is dropped on purpose: it cancels the borrow that made t
      // negative.
      un[j + n] = static_cast<std::uint32_t>(un[j + n] + c);
    }
    q.limb_[j] = static_cast<std::uint32_t>(qhat);
  }
  q.size_ = m - n + 1;
  q.Trim();
  BigNatural r;
  for (int i = 0; i < n; ++i) {
    // The remainder was shifted along with the dividend, so it is shifted back by s.
    r.limb_[i] = un[i] >> s | (s ? un[i + 1] << (32 - s) : 0);
  }
  r.size_ = n;
  r.Trim();
  quotient = q;
  remainder = r;
}

std::strong_ordering operator<=>(const BigNatural& a, const BigNatural& b) noexcept {
  // An overflow is above every number, so that no limb past the last is read.
  if (a.Overflowed() || b.Overflowed()) return a.Overflowed() <=> b.Overflowed();
  // Sizes decide first, which holds only while every result is trimmed of leading zero limbs.
  if (a.size_ != b.size_) return a.size_ <=> b.size_;
  for (int i = a.size_ - 1; i >= 0; --i) {
    if (a.limb_[i] != b.limb_[i]) return a.limb_[i] <=> b.limb_[i];
  }
  return std::strong_ordering::equal;
}

bool operator==(const BigNatural& a, const BigNatural& b) noexcept {
  return (a <=> b) == std::strong_ordering::equal;
}

void AppendDecimal(std::string& out, std::uint64_t v) {
  // The largest 64-bit value, 18446744073709551615, has exactly 20 digits.
  char buf[20];
  int n = 0;
  // The loop runs at least once, so that zero is written as "0".
  do {
    buf[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  std::reverse(buf, buf + n);
  out.append(buf, static_cast<std::size_t>(n));
}

BigNatural Pow10(int k) {
  constexpr int kTop = kMaxPowerOfTen;
  if (k <= kTop) return BigNatural(PowerOfTen(k));
  // Each call takes off the largest power that fits a word, so the depth grows with k / kTop.
  return BigNatural(PowerOfTen(kTop)) * Pow10(k - kTop);
}

void BigNatural::AppendDecimal(std::string& out) const {
  assert(!Overflowed() && "an overflow has no digits");
  if (Overflowed()) return;
  if (FitsU64()) {
    ondrel::core::AppendDecimal(out, ToU64());
    return;
  }
  // Nine digits at a time: 10^9 is the largest power of ten below 2^32.
  std::array<std::uint32_t, kBits / 29 + 1> chunks{};
  int count = 0;
  BigNatural rest = *this;
  const BigNatural billion(1000000000);
  while (!rest.IsZero()) {
    BigNatural q, r;
    ondrel::core::DivMod(rest, billion, q, r);
    chunks[count++] = static_cast<std::uint32_t>(r.ToU64());
    rest = q;
  }
  std::string first = std::to_string(chunks[count - 1]);
  out += first;
  for (int i = count - 2; i >= 0; --i) {
    const std::string part = std::to_string(chunks[i]);
    // Every chunk but the first is filled up to nine digits: chunks 12 and 5 stand for
    // 12000000005, not 125.
    out.append(9 - part.size(), '0');
    out += part;
  }
}

std::string BigNatural::ToDecimal() const {
  std::string s;
  AppendDecimal(s);
  return s;
}

BigNatural Gcd(BigNatural a, BigNatural b) {
  if (a.Overflowed() || b.Overflowed()) return BigNaturalArithmetic::Overflow();
  while (!b.IsZero()) {
    // Euclid's steps shrink both numbers, so the rest of the work soon moves to the 64-bit Gcd. If
    // a starts below b, the first step merely swaps them.
    if (a.FitsU64() && b.FitsU64()) return BigNatural(Gcd(a.ToU64(), b.ToU64()));
    BigNatural r = a % b;
    a = b;
    b = r;
  }
  return a;
}

}  // namespace v4
}  // namespace ondrel::core
