#include "ondrel/core/chooser.h"

#include <bit>
#include <stdexcept>
#include <utility>

namespace ondrel::core {
namespace {

// The same steps run on machine words when the value's terms fit 64 bits, and on BigNatural
// otherwise. U holds the terms, W their products with numbers below 2^63.
using U128 = unsigned __int128;

void DivMod(std::uint64_t a, std::uint64_t b, std::uint64_t& q, std::uint64_t& r) {
  q = a / b;
  r = a % b;
}
void DivMod(const BigNatural& a, const BigNatural& b, BigNatural& q, BigNatural& r) {
  BigNatural::DivMod(a, b, q, r);
}
std::uint64_t Low(std::uint64_t v) {
  return v;
}
std::uint64_t Low(const BigNatural& v) {
  return v.ToU64();
}
U128 Wide(std::uint64_t v) {
  return v;
}
const BigNatural& Wide(const BigNatural& v) {
  return v;
}
BigNatural ToBig(const U128& v) {
  return BigNatural::FromU128(v);
}
const BigNatural& ToBig(const BigNatural& v) {
  return v;
}

struct Fraction {
  std::uint64_t p, q;
};

// The Farey neighbours of x = r / D (0 <= x < 1) in the Farey sequence of order L: the largest
// fraction with denominator at most L not above x and the smallest not below it (the same one
// when x is itself such a fraction).
//
// By the best-approximation theorem of continued fractions (Lagrange), the neighbours are the
// last convergent p1/q1 of x with q1 <= L and the semiconvergent (p0 + k p1) / (q0 + k q1) with
// the largest k that keeps its denominator within L: the two differ by 1 / (q1 q), no fraction
// between them has a denominator within L, and x lies between them. This is the walk down the
// Stern-Brocot tree, taken a whole partial quotient at a time.
template <class U, class W>
void Neighbours(const U& r, const U& D, std::uint64_t L, Fraction& below, Fraction& above) {
  std::uint64_t p0 = 0, q0 = 1, p1 = 1, q1 = 0;  // the convergents -2 and -1: 0/1 and 1/0
  U n = r, d = D;
  for (;;) {
    if (d == U(0)) {
      below = above = {p1, q1};
      return;
    }
    U a, rest;
    DivMod(n, d, a, rest);
    if (q1 != 0) {
      const std::uint64_t room = (L - q0) / q1;  // q0 <= L, so no wrap
      if (a > U(room)) {
        const Fraction convergent{p1, q1};
        const Fraction semi{p0 + room * p1, q0 + room * q1};  // both terms at most L
        // p1 / q1 <= r / D, in products below 2^95 (p1 < 2^31).
        if (W(p1) * Wide(D) <= Wide(r) * W(q1)) {
          below = convergent, above = semi;
        } else {
          below = semi, above = convergent;
        }
        return;
      }
    }
    const std::uint64_t step = Low(a);  // at most L here (0 in the first step, as x < 1)
    const std::uint64_t p2 = p0 + step * p1, q2 = q0 + step * q1;
    p0 = p1, q0 = q1, p1 = p2, q1 = q2;
    n = std::move(d);
    d = std::move(rest);
  }
}

// Rounding as it acts on the magnitude: down and up trade places for a negative value.
Rounding OnMagnitude(Rounding r, bool negative) {
  if (!negative || r == Rounding::Nearest) return r;
  return r == Rounding::Down ? Rounding::Up : Rounding::Down;
}

template <class U, class W>
Rational LimitChoice(const U& N, const U& D, bool negative, std::uint64_t L, Rounding r) {
  U whole, rest;
  DivMod(N, D, whole, rest);
  Fraction lo, hi;
  Neighbours<U, W>(rest, D, L, lo, hi);
  Fraction pick = lo;
  if (lo.q != hi.q || lo.p != hi.p) {
    switch (OnMagnitude(r, negative)) {
      case Rounding::Down:
        pick = lo;
        break;
      case Rounding::Up:
        pick = hi;
        break;
      case Rounding::Nearest: {
        // x - lo against hi - x, both times D lo.q hi.q: 2 r lo.q hi.q against
        // D (lo.p hi.q + hi.p lo.q); every factor below 2^63, every product below 2^127.
        const W twice = Wide(rest) * W(2 * lo.q * hi.q);
        const W sum = Wide(D) * W(lo.p * hi.q + hi.p * lo.q);
        if (twice < sum) {
          pick = lo;
        } else if (sum < twice) {
          pick = hi;
        } else {
          pick = lo.q < hi.q ? lo : hi;  // an exact tie: the smaller denominator
        }
        break;
      }
    }
  }
  const W numerator = Wide(whole) * W(pick.q) + W(pick.p);
  return MakeRational(negative, ToBig(numerator), BigNatural(pick.q));
}

// The multiple k / S next to N / D in the rounding's direction, a half going away from zero.
Rational MultipleChoice(const BigNatural& N, const BigNatural& D, bool negative, std::uint64_t S,
                        Rounding r) {
  BigNatural k, rest;
  BigNatural::DivMod(N * BigNatural(S), D, k, rest);
  if (!rest.IsZero()) {
    const Rounding m = OnMagnitude(r, negative);
    if (m == Rounding::Up || (m == Rounding::Nearest && !(rest + rest < D))) k = k + BigNatural(1);
  }
  const std::uint64_t g = Gcd((k % BigNatural(S)).ToU64(), S);
  return MakeRational(negative, k / BigNatural(g), BigNatural(S / g));
}

// The same on machine words: the whole part first, so that the one wide division has a
// quotient below S and takes one instruction; a power-of-two step reduces by shifting.
inline std::uint64_t MulDiv(std::uint64_t r, std::uint64_t s, std::uint64_t d,
                            std::uint64_t& rest) {  // needs r < d, so the quotient is below s
#if defined(__x86_64__)
  const U128 product = U128{r} * s;
  std::uint64_t high = static_cast<std::uint64_t>(product >> 64);
  std::uint64_t low = static_cast<std::uint64_t>(product);
  asm("divq %[d]" : "+a"(low), "+d"(high) : [d] "rm"(d) : "cc");
  rest = high;
  return low;
#else
  const U128 product = U128{r} * s;
  rest = static_cast<std::uint64_t>(product % d);
  return static_cast<std::uint64_t>(product / d);
#endif
}

Rational MultipleChoice(std::uint64_t N, std::uint64_t D, bool negative, std::uint64_t S,
                        Rounding r) {
  const std::uint64_t whole = N / D, fraction = N % D;
  std::uint64_t rest;
  std::uint64_t f = MulDiv(fraction, S, D, rest);
  if (rest != 0) {
    const Rounding m = OnMagnitude(r, negative);
    if (m == Rounding::Up || (m == Rounding::Nearest && rest >= D - rest)) ++f;  // f <= S
  }
  std::uint64_t g;
  if ((S & (S - 1)) == 0) {
    g = f == 0 || f == S ? S : std::uint64_t{1} << std::countr_zero(f);
  } else {
    g = Gcd(f, S);
  }
  const std::uint64_t step = S / g;
  const U128 k = U128{whole} * step + f / g;
  return MakeRational(negative, ToBig(k), BigNatural(step));
}

template <class U, class W>
Rational ChooseOn(const U& N, const U& D, bool negative, const Choice& c) {
  switch (c.mode) {
    case Mode::Limit:
      return LimitChoice<U, W>(N, D, negative, c.amount, c.rounding);
    case Mode::Step:
      return MultipleChoice(N, D, negative, c.amount, c.rounding);
    case Mode::Decimal:
      return MultipleChoice(N, D, negative, Pow10(static_cast<int>(c.amount)).ToU64(), c.rounding);
  }
  throw std::invalid_argument("unknown mode");
}

static_assert(kMaxAmount < (std::uint64_t{1} << 31), "products of two terms stay below 2^62");

}  // namespace

bool IsValid(const Choice& c) {
  if (c.mode == Mode::Decimal) return c.amount <= kMaxPlaces;
  return c.amount >= 2 && c.amount <= kMaxAmount;
}

Rational Choose(const Rational& value, const Choice& choice) {
  if (!IsValid(choice)) throw std::invalid_argument("amount out of range");
  if (value.denominator.IsZero()) throw std::invalid_argument("zero denominator");
  if (value.numerator.FitsU64() && value.denominator.FitsU64()) {
    return ChooseOn<std::uint64_t, U128>(value.numerator.ToU64(), value.denominator.ToU64(),
                                         value.negative, choice);
  }
  return ChooseOn<BigNatural, BigNatural>(value.numerator, value.denominator, value.negative,
                                          choice);
}

}  // namespace ondrel::core
