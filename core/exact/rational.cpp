#include "ondrel/core/rational.h"

#include "ondrel/core/internal/exact.h"
#include "ondrel/core/internal/rational_arithmetic.h"

#include <cstdint>

#include "ondrel/core/gcd.h"

#include <utility>

namespace ondrel::core {
inline namespace v4 {

namespace {

using U128 = unsigned __int128;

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

bool IsNumber(const Rational& r) noexcept {
  return !r.denominator.IsZero() && !r.numerator.Overflowed() && !r.denominator.Overflowed();
}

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

namespace {

// a and b on the core's one exact value type, so that its rules serve Rational too: the result
// in lowest terms, or an overflow mark where the arithmetic cannot hold it.
template <class Step>
Rational Exactly(const Rational& a, const Rational& b, Step step) {
  Exact x = Exact::Of(a);
  if (!step(x, Exact::Of(b))) return MakeRational(false, Overflow(), BigNatural(1));
  return x.ToRational();
}

}  // namespace

Rational Subtract(const Rational& a, const Rational& b) {
  return Exactly(a, b, [](Exact& x, const Exact& y) { return x.Subtract(y); });
}

Rational Sum(const Rational& a, const Rational& b) {
  return Exactly(a, b, [](Exact& x, const Exact& y) { return x.Add(y); });
}

Rational Product(const Rational& a, const Rational& b) {
  return Exactly(a, b, [](Exact& x, const Exact& y) { return x.Multiply(y); });
}

Rational Quotient(const Rational& a, const Rational& b) {
  return Exactly(a, b, [](Exact& x, const Exact& y) { return x.Divide(y); });
}

}  // namespace v4
}  // namespace ondrel::core
