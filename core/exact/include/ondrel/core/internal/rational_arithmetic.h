// Exact arithmetic on Rational for the core's own use; like BigNatural's, a result too wide for
// it is an overflow (Overflowed), which every step after it keeps, to be checked once at the end.
// Every result is in lowest terms, as MakeRational's are, whatever terms a and b come in.
#pragma once

#include "ondrel/core/internal/big_natural_arithmetic.h"
#include "ondrel/core/rational.h"

namespace ondrel::core {
inline namespace v4 {

// Whether either term is an overflow.
inline bool Overflowed(const Rational& r) {
  return r.numerator.Overflowed() || r.denominator.Overflowed();
}

// a - b.
Rational Subtract(const Rational& a, const Rational& b);

// a + b over the least common multiple of the denominators, as Exact's Add works it.
Rational Sum(const Rational& a, const Rational& b);

// a * b and a / b (b not zero), as Exact's Multiply and Divide work them.
Rational Product(const Rational& a, const Rational& b);
Rational Quotient(const Rational& a, const Rational& b);

// -a.
inline Rational Negated(const Rational& a) {
  return MakeRational(!a.negative, a.numerator, a.denominator);
}

}  // namespace v4
}  // namespace ondrel::core
