/*
 * Exact arithmetic on fractions held as a sign and two magnitudes. MakeRational puts computed
 * results together: it keeps zero from being negative but neither reduces nor checks the
 * denominator. Sum, Product and Quotient cancel common factors as they go, so operands in lowest
 * terms give a result in lowest terms, while Subtract leaves that to Reduced.
 */
#include "ondrel/core/rational.h"

#include "rational_arithmetic.h"

#include <utility>

namespace ondrel::core {

Rational MakeRational(bool negative, BigNatural numerator, BigNatural denominator) noexcept {
  Rational r;
  // Tested before the move below, after which the parameter's value can no longer be relied on.
  r.negative = negative && !numerator.IsZero();
  r.numerator = std::move(numerator);
  r.denominator = std::move(denominator);
  return r;
}

Rational Subtract(const Rational& a, const Rational& b) {
  const BigNatural x = a.numerator * b.denominator;
  const BigNatural y = b.numerator * a.denominator;
  const BigNatural d = a.denominator * b.denominator;
  if (a.negative != b.negative) return MakeRational(a.negative, x + y, d);  // a - (-|b|)
  // With equal signs the smaller cross product is taken from the larger, the sign turning if that
  // is b's: 1/2 - 3/4 gives 4 and 6 over 8, so -2/8.
  if (x >= y) return MakeRational(a.negative, x - y, d);
  return MakeRational(!a.negative, y - x, d);
}

Rational Reduced(const Rational& r) {
  const BigNatural g = Gcd(r.numerator, r.denominator);
  // g is zero only for 0/0, which must not reach the division; 0/5 has g = 5 and becomes 0/1.
  if (g == BigNatural(1) || g.IsZero()) return r;
  return MakeRational(r.negative, r.numerator / g, r.denominator / g);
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

}  // namespace

Rational Sum(const Rational& a, const Rational& b) {
  if (a.numerator.IsZero()) return b;
  if (b.numerator.IsZero()) return a;
  const BigNatural d1 = Gcd(a.denominator, b.denominator);
  if (d1 == BigNatural(1)) {
    const Signed t =
        SignedSum(a.negative, a.numerator * b.denominator, b.negative, b.numerator * a.denominator);
    return MakeRational(t.negative, t.magnitude, a.denominator * b.denominator);
  }
  // 1/6 + 1/10: d1 = 2, s = 5, q = 3, t = 8, d2 = 2, giving 4 over 3 * 5, that is 4/15.
  const BigNatural s = b.denominator / d1, q = a.denominator / d1;
  const Signed t = SignedSum(a.negative, a.numerator * s, b.negative, b.numerator * q);
  // Only a factor of d1 can be common to t and the denominator q s d1.
  const BigNatural d2 = Gcd(t.magnitude, d1);
  if (d2 == BigNatural(1)) return MakeRational(t.negative, t.magnitude, q * b.denominator);
  return MakeRational(t.negative, t.magnitude / d2, q * (b.denominator / d2));
}

Rational Product(const Rational& a, const Rational& b) {
  if (a.numerator.IsZero() || b.numerator.IsZero()) return {};
  // Cancelling crosswise first keeps the products small: 3/4 * 2/9 has g1 = 3 and g2 = 2 and gives
  // 1/6.
  const BigNatural g1 = Gcd(a.numerator, b.denominator), g2 = Gcd(b.numerator, a.denominator);
  return MakeRational(a.negative != b.negative, (a.numerator / g1) * (b.numerator / g2),
                      (a.denominator / g2) * (b.denominator / g1));
}

// Multiplies by the reciprocal, so b must not be zero: its numerator becomes a denominator.
Rational Quotient(const Rational& a, const Rational& b) {
  return Product(a, MakeRational(b.negative, b.denominator, b.numerator));
}

}  // namespace ondrel::core
