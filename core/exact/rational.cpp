#include "ondrel/core/rational.h"

#include "ondrel/core/internal/rational_arithmetic.h"

#include <cstdint>

#include "ondrel/core/gcd.h"

#include <utility>

namespace ondrel::core::inline v4 {

namespace {

using U128 = unsigned __int128;

bool IsNumber(const Rational& r) {
  return !r.denominator.IsZero() && !r.numerator.Overflowed() && !r.denominator.Overflowed();
}

int Sign(const Rational& r) {
  return r.numerator.IsZero() ? 0 : r.negative ? -1 : 1;
}

// p / q <=> r / s for q, s > 0: while any term is past 64 bits the whole parts, and when they are
// equal the fractions' reciprocals the other way round, s / (r mod s) <=> q / (p mod q). Every
// term is a remainder of the ones before, so none grows, and the denominators shrink as Euclid's
// do.
std::strong_ordering CompareFractions(BigNatural p, BigNatural q, BigNatural r, BigNatural s) {
  for (;;) {
    if (p.FitsU64() && q.FitsU64() && r.FitsU64() && s.FitsU64()) {
      return U128{p.ToU64()} * s.ToU64() <=> U128{r.ToU64()} * q.ToU64();
    }
    if (q == s) return p <=> r;
    BigNatural pWhole, pRest, rWhole, rRest;
    DivMod(p, q, pWhole, pRest);
    DivMod(r, s, rWhole, rRest);
    if (pWhole != rWhole) return pWhole <=> rWhole;
    if (pRest.IsZero() || rRest.IsZero()) return !pRest.IsZero() <=> !rRest.IsZero();
    p = std::move(s);
    s = std::move(pRest);
    r = std::move(q);
    q = std::move(rRest);
  }
}

}  // namespace

std::strong_ordering Compare(const Rational& a, const Rational& b) noexcept {
  const bool aNumber = IsNumber(a), bNumber = IsNumber(b);
  if (!aNumber || !bNumber) return !aNumber <=> !bNumber;
  const int sign = Sign(a);
  if (sign != Sign(b)) return sign <=> Sign(b);
  if (sign == 0) return std::strong_ordering::equal;
  if (sign < 0) return CompareFractions(b.numerator, b.denominator, a.numerator, a.denominator);
  return CompareFractions(a.numerator, a.denominator, b.numerator, b.denominator);
}

Rational Reduced(const Rational& r) noexcept {
  if (!IsNumber(r)) return r;
  Rational out;
  out.negative = r.negative && !r.numerator.IsZero();
  const BigNatural g = Gcd(r.numerator, r.denominator);
  if (g == BigNatural(1)) {
    out.numerator = r.numerator;
    out.denominator = r.denominator;
  } else {
    out.numerator = r.numerator / g;
    out.denominator = r.denominator / g;
  }
  return out;
}

Rational MakeRational(bool negative, BigNatural numerator, BigNatural denominator) noexcept {
  Rational r;
  r.negative = negative;
  r.numerator = std::move(numerator);
  r.denominator = std::move(denominator);
  return Reduced(r);
}

Rational Subtract(const Rational& a, const Rational& b) {
  const BigNatural x = a.numerator * b.denominator;
  const BigNatural y = b.numerator * a.denominator;
  const BigNatural d = a.denominator * b.denominator;
  if (a.negative != b.negative) return MakeRational(a.negative, x + y, d);  // a - (-|b|)
  if (x >= y) return MakeRational(a.negative, x - y, d);
  return MakeRational(!a.negative, y - x, d);
}

namespace {

// sign(x) |x| + sign(y) |y| for magnitudes x and y, as a sign and a magnitude.
struct Signed {
  bool negative;
  BigNatural magnitude;
};
Signed SignedSum(bool xNegative, const BigNatural& x, bool yNegative, const BigNatural& y) {
  if (xNegative == yNegative) return {xNegative, x + y};
  if (x >= y) return {xNegative, x - y};
  return {yNegative, y - x};
}

// The same steps on machine words, when every term is below 2^62: each product is then below
// 2^124 and their sum below 2^125.
bool SmallSum(const Rational& a, const Rational& b, Rational& sum) {
  constexpr std::uint64_t kSmall = std::uint64_t{1} << 62;
  if (!a.numerator.FitsU64() || !a.denominator.FitsU64() || !b.numerator.FitsU64() ||
      !b.denominator.FitsU64()) {
    return false;
  }
  const std::uint64_t p = a.numerator.ToU64(), q = a.denominator.ToU64();
  const std::uint64_t r = b.numerator.ToU64(), s = b.denominator.ToU64();
  if (p >= kSmall || q >= kSmall || r >= kSmall || s >= kSmall) return false;
  // Like denominators, or one a multiple of the other, as decimals' powers of ten are, take
  // one division or none; Euclid's steps only the rest.
  std::uint64_t sOverD = 1, qOverD = 1;
  if (q == s) {
  } else if (q < s && s % q == 0) {
    sOverD = s / q;
  } else if (s < q && q % s == 0) {
    qOverD = q / s;
  } else {
    const std::uint64_t d = Gcd(q, s);
    sOverD = s / d;
    qOverD = q / d;
  }
  const U128 x = U128{p} * sOverD, y = U128{r} * qOverD;
  bool negative = a.negative;
  U128 t;
  if (a.negative == b.negative) {
    t = x + y;
  } else if (x >= y) {
    t = x - y;
  } else {
    t = y - x;
    negative = b.negative;
  }
  sum = MakeRational(negative, FromU128(t), FromU128(U128{qOverD} * s));
  return true;
}

}  // namespace

Rational Sum(const Rational& a, const Rational& b) {
  if (a.numerator.IsZero()) return Reduced(b);
  if (b.numerator.IsZero()) return Reduced(a);
  if (Rational sum; SmallSum(a, b, sum)) return sum;
  const BigNatural d = Gcd(a.denominator, b.denominator);
  const BigNatural s = b.denominator / d, q = a.denominator / d;
  const Signed t = SignedSum(a.negative, a.numerator * s, b.negative, b.numerator * q);
  return MakeRational(t.negative, t.magnitude, q * b.denominator);
}

Rational Product(const Rational& a, const Rational& b) {
  if (a.numerator.IsZero() || b.numerator.IsZero()) return {};
  const BigNatural g1 = Gcd(a.numerator, b.denominator), g2 = Gcd(b.numerator, a.denominator);
  return MakeRational(a.negative != b.negative, (a.numerator / g1) * (b.numerator / g2),
                      (a.denominator / g2) * (b.denominator / g1));
}

Rational Quotient(const Rational& a, const Rational& b) {
  return Product(a, MakeRational(b.negative, b.denominator, b.numerator));
}

}  // namespace ondrel::core::inline v4
