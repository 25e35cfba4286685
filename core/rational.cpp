#include "ondrel/core/rational.h"

#include "rational_arithmetic.h"

#include <utility>

namespace ondrel::core {

Rational MakeRational(bool negative, BigNatural numerator, BigNatural denominator) noexcept {
  Rational r;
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
  if (x >= y) return MakeRational(a.negative, x - y, d);
  return MakeRational(!a.negative, y - x, d);
}

Rational Reduced(const Rational& r) {
  const BigNatural g = Gcd(r.numerator, r.denominator);
  if (g == BigNatural(1) || g.IsZero()) return r;
  return MakeRational(r.negative, r.numerator / g, r.denominator / g);
}

}  // namespace ondrel::core
