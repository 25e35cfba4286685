#include "ondrel/core/internal/exact.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "ondrel/core/gcd.h"
#include "ondrel/core/powers_of_ten.h"

namespace ondrel::core {
inline namespace v4 {
namespace {

// Stein's binary GCD of a, b > 0: shifts and subtractions instead of Euclid's divisions, which
// a number over a power of ten, the most common, would need many of.
std::uint64_t BinaryGcd(std::uint64_t a, std::uint64_t b) {
  const int shift = std::countr_zero(a | b);
  a >>= std::countr_zero(a);
  for (;;) {
    b >>= std::countr_zero(b);
    if (a > b) std::swap(a, b);
    b -= a;
    if (b == 0) return a << shift;
  }
}

// q / g and s / g for g = gcd(q, s), q, s > 0: the factors that bring two denominators to their
// least common multiple. A fraction's denominator is a power of two, a decimal's a power of ten
// and a millimetre's 127 times one of those, so with the twos taken out by shifts the odd parts
// left are mostly 1 or alike, and only the rest take Euclid's divisions.
void Cofactors(std::uint64_t q, std::uint64_t s, std::uint64_t& qOverG, std::uint64_t& sOverG) {
  const int qTwos = std::countr_zero(q), sTwos = std::countr_zero(s);
  const int twos = std::min(qTwos, sTwos);
  std::uint64_t qOdd = q >> qTwos, sOdd = s >> sTwos;
  if (qOdd != 1 && sOdd != 1) {
    // Euclid's first step, whose quotient is q's cofactor where s's odd part divides q's, as a
    // sum's does its every next term's once it has had each kind.
    const std::uint64_t quotient = qOdd / sOdd, rest = qOdd % sOdd;
    if (rest == 0) {
      qOdd = quotient;
      sOdd = 1;
    } else if (const std::uint64_t g = Gcd(sOdd, rest); g != 1) {
      qOdd /= g;
      sOdd /= g;
    }
  }
  qOverG = qOdd << (qTwos - twos);
  sOverG = sOdd << (sTwos - twos);
}

}  // namespace

Exact::Exact(bool negative, const BigNatural& n, const BigNatural& d) {
  if (n.FitsU64() && d.FitsU64()) {
    n_ = n.ToU64();
    d_ = d.ToU64();
    negative_ = negative && n_ != 0;
  } else {
    SetWide(negative, n, d);
  }
}

void Exact::AssignDecimal(std::uint64_t mantissa, int places) {
  if (places <= kMaxPowerOfTen) return Assign(mantissa, PowerOfTen(places));
  SetWide(false, BigNatural(mantissa), Pow10(places));
}

void Exact::Widen() {
  if (!wide_) wide_.emplace(BigNatural(n_), BigNatural(d_));
}

void Exact::SetWideTerms(bool negative, U128 n, U128 d) {
  SetWide(negative, FromU128(n), FromU128(d));
}

void Exact::SetWide(bool negative, const BigNatural& n, const BigNatural& d) {
  wide_.emplace(n, d);
  negative_ = negative && !n.IsZero();
}

bool Exact::Add(const Exact& b, bool subtract) {
  const bool bNegative = b.negative_ != subtract;
  if (!wide_ && !b.wide_) {
    // A zero's terms leave the other's as they are; on words only the words are copied.
    if (b.n_ == 0) return true;
    if (n_ == 0) {
      n_ = b.n_;
      d_ = b.d_;
      negative_ = bNegative;
      return true;
    }
    const std::uint64_t q = d_, s = b.d_;
    std::uint64_t sOverD = 1, qOverD = 1;
    if (q != s) Cofactors(q, s, qOverD, sOverD);
    const U128 x = U128{n_} * sOverD, y = U128{b.n_} * qOverD;
    bool negative = negative_;
    U128 t;
    if (negative_ != bNegative) {
      // Which term is the larger is as much a matter of chance: x - y turned about by a mask.
      const bool below = x < y;
      const U128 turn = U128{0} - below;
      t = ((x - y) ^ turn) - turn;
      negative = negative_ != below;
    } else {
      t = x + y;
      if (t < x) return AddWide(b, bNegative);  // a carry past 128 bits
    }
    SetTerms(negative, t, U128{qOverD} * s);
    return true;
  }
  if (b.IsZero()) return true;
  if (IsZero()) {
    *this = b;
    negative_ = bNegative;
    return true;
  }
  return AddWide(b, bNegative);
}

bool Exact::AddWide(const Exact& b, bool bNegative) {
  const BigNatural ad = Denominator(), bd = b.Denominator();
  const BigNatural g = Gcd(ad, bd);
  const BigNatural s = bd / g, q = ad / g;
  const BigNatural x = Numerator() * s, y = b.Numerator() * q;
  const BigNatural d = q * bd;
  bool negative = negative_;
  BigNatural t;
  if (negative_ == bNegative) {
    t = x + y;
  } else if (x >= y) {
    t = x - y;
  } else {
    t = y - x;
    negative = bNegative;
  }
  if (t.Overflowed() || d.Overflowed()) return false;
  *this = Exact(negative, t, d);
  return true;
}

bool Exact::Scale(std::uint32_t num, std::uint32_t den) {
  if (!wide_) {
    SetTerms(negative_, U128{n_} * num, U128{d_} * den);
    return true;
  }
  const BigNatural n = wide_->n * BigNatural(num), d = wide_->d * BigNatural(den);
  if (n.Overflowed() || d.Overflowed()) return false;
  SetWide(negative_, n, d);
  return true;
}

bool Exact::ProductWide(bool negative, const BigNatural& n1, const BigNatural& d1,
                        const BigNatural& n2, const BigNatural& d2) {
  if (n1.IsZero() || n2.IsZero()) {
    *this = Exact();
    return true;
  }
  const BigNatural g1 = Gcd(n1, d2), g2 = Gcd(n2, d1);
  const BigNatural n = (n1 / g1) * (n2 / g2), d = (d1 / g2) * (d2 / g1);
  if (n.Overflowed() || d.Overflowed()) return false;
  *this = Exact(negative, n, d);
  return true;
}

bool Exact::Multiply(const Exact& b) {
  const bool negative = negative_ != b.negative_;
  if (!wide_ && !b.wide_) {
    const U128 n = U128{n_} * b.n_, d = U128{d_} * b.d_;
    if ((n | d) >> 64 == 0) {
      SetTerms(negative, n, d);
      return true;
    }
  }
  return ProductWide(negative, Numerator(), Denominator(), b.Numerator(), b.Denominator());
}

bool Exact::Divide(const Exact& b) {
  const bool negative = negative_ != b.negative_;
  if (!wide_ && !b.wide_) {
    const U128 n = U128{n_} * b.d_, d = U128{d_} * b.n_;
    if ((n | d) >> 64 == 0) {
      SetTerms(negative, n, d);
      return true;
    }
  }
  return ProductWide(negative, Numerator(), Denominator(), b.Denominator(), b.Numerator());
}

Rational Exact::ToRational() const {
  Exact lowest = *this;
  lowest.Reduce();
  Rational r;  // the terms as they are: MakeRational's GCD would find them coprime again
  r.negative = lowest.negative_;
  r.numerator = lowest.Numerator();
  r.denominator = lowest.Denominator();
  return r;
}

void Exact::Reduce() {
  if (!wide_) {
    // One of Euclid's steps first: the numerator is mostly far wider than the denominator.
    const std::uint64_t rest = n_ % d_;
    const std::uint64_t g = rest == 0 ? d_ : BinaryGcd(d_, rest);
    n_ /= g;
    d_ /= g;
    return;
  }
  const BigNatural g = Gcd(wide_->n, wide_->d);
  if (g.IsZero() || g == BigNatural(1)) return;
  *this = Exact(negative_, wide_->n / g, wide_->d / g);
}

}  // namespace v4
}  // namespace ondrel::core
