#include "ondrel/core/chooser.h"

#include "ondrel/core/farey.h"
#include "ondrel/core/gcd.h"
#include "ondrel/core/internal/big_natural_arithmetic.h"
#include "ondrel/core/powers_of_ten.h"

#include <bit>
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
U128 Wide(std::uint64_t v) {
  return v;
}
const BigNatural& Wide(const BigNatural& v) {
  return v;
}
BigNatural ToBig(const U128& v) {
  return FromU128(v);
}
const BigNatural& ToBig(const BigNatural& v) {
  return v;
}

// BigNatural's partial quotients for the Farey walk, saturated once they leave 64 bits (the
// walk stops at any quotient above its order).
class BigEuclidQuotients {
 public:
  BigEuclidQuotients(const BigNatural& n, const BigNatural& d) : n_(n), d_(d) {}
  bool Next(std::uint64_t& a) {
    if (d_.IsZero()) return false;
    BigNatural q, rest;
    DivMod(n_, d_, q, rest);
    a = q.FitsU64() ? q.ToU64() : ~std::uint64_t{0};
    n_ = std::move(d_);
    d_ = std::move(rest);
    return true;
  }

 private:
  BigNatural n_, d_;
};

// The Farey neighbours of r / D (0 <= r / D < 1) of order L.
FareyNeighbours Neighbours(std::uint64_t r, std::uint64_t D, std::uint64_t L) {
  EuclidQuotients quotients(r, D);
  return FareyNeighboursOf(quotients, L);
}
FareyNeighbours Neighbours(const BigNatural& r, const BigNatural& D, std::uint64_t L) {
  BigEuclidQuotients quotients(r, D);
  return FareyNeighboursOf(quotients, L);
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
  const FareyNeighbours near = Neighbours(rest, D, L);
  const FareyFraction lo = near.below, hi = near.above;
  FareyFraction pick = lo;
  if (lo != hi) {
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
        const W twice = Wide(rest) * W(2 * lo.denominator * hi.denominator);
        const W sum = Wide(D) * W(lo.numerator * hi.denominator + hi.numerator * lo.denominator);
        if (twice < sum) {
          pick = lo;
        } else if (sum < twice) {
          pick = hi;
        } else {
          pick =
              lo.denominator < hi.denominator ? lo : hi;  // an exact tie: the smaller denominator
        }
        break;
      }
    }
  }
  const W numerator = Wide(whole) * W(pick.denominator) + W(pick.numerator);
  return MakeRational(negative, ToBig(numerator), BigNatural(pick.denominator));
}

// The multiple k / S next to N / D in the rounding's direction, a half going away from zero.
Rational MultipleChoice(const BigNatural& N, const BigNatural& D, bool negative, std::uint64_t S,
                        Rounding r) {
  BigNatural k, rest;
  DivMod(N * BigNatural(S), D, k, rest);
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
      return LimitChoice<U, W>(N, D, negative, c.limit, c.rounding);
    case Mode::Step:
      return MultipleChoice(N, D, negative, c.step, c.rounding);
    case Mode::Decimal:
      return MultipleChoice(N, D, negative, PowerOfTen(static_cast<int>(c.places)), c.rounding);
  }
  return {};  // every mode is handled above
}

static_assert(kMaxDenominator < (std::uint64_t{1} << 31), "products of two terms stay below 2^62");

}  // namespace

bool IsValid(const Choice& c) noexcept {
  switch (c.rounding) {
    case Rounding::Nearest:
    case Rounding::Down:
    case Rounding::Up:
      break;
    default:
      return false;
  }
  switch (c.mode) {
    case Mode::Limit:
      return c.limit >= 1 && c.limit <= kMaxDenominator;
    case Mode::Step:
      return c.step >= 1 && c.step <= kMaxDenominator;
    case Mode::Decimal:
      return c.places <= kMaxPlaces;
  }
  return false;
}

ChooseResult Choose(const Rational& inches, const Choice& choice) noexcept {
  if (!IsValid(choice) || inches.denominator.IsZero()) return {{}, Errc::InvalidChoice};
  try {
    if (inches.numerator.FitsU64() && inches.denominator.FitsU64()) {
      return {ChooseOn<std::uint64_t, U128>(inches.numerator.ToU64(), inches.denominator.ToU64(),
                                            inches.negative, choice)};
    }
    return {ChooseOn<BigNatural, BigNatural>(inches.numerator, inches.denominator, inches.negative,
                                             choice)};
  } catch (const TooLarge&) {
    return {{}, Errc::TooLarge};
  }
}

}  // namespace ondrel::core
