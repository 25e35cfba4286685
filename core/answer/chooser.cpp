#include "ondrel/core/chooser.h"

#include <bit>
#include <utility>

#include "ondrel/core/farey.h"
#include "ondrel/core/gcd.h"
#include "ondrel/core/internal/mixed_number.h"
#include "ondrel/core/internal/wide_steps.h"
#include "ondrel/core/powers_of_ten.h"

namespace ondrel::core {
inline namespace v4 {
namespace {

// One chooser for both widths: U holds the value's terms (a word or BigNatural) and W their
// products with numbers below 2^63 (a 128-bit word or BigNatural); every rule below is written
// once, on U and W.

// The Farey neighbours of rest / D (0 <= rest / D < 1) of order L, from the quotients of
// D / rest.
FareyNeighbours Neighbours(std::uint64_t rest, std::uint64_t D, std::uint64_t L) {
  if (D <= std::uint64_t{UINT32_MAX}) {
    // 32-bit words, whose division is the quicker, for the values of up to nine places that most
    // lines hold.
    BasicEuclidQuotients<std::uint32_t> quotients(static_cast<std::uint32_t>(D),
                                                  static_cast<std::uint32_t>(rest));
    return FareyNeighboursOfReciprocal(quotients, L);
  }
  EuclidQuotients quotients(D, rest);
  return FareyNeighboursOfReciprocal(quotients, L);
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

FareyNeighbours Neighbours(const BigNatural& rest, const BigNatural& D, std::uint64_t L) {
  BigEuclidQuotients quotients(D, rest);
  return FareyNeighboursOfReciprocal(quotients, L);
}

// Rounding as it acts on the magnitude: down and up trade places for a negative value.
Rounding OnMagnitude(Rounding r, bool negative) {
  if (!negative || r == Rounding::Nearest) return r;
  return r == Rounding::Down ? Rounding::Up : Rounding::Down;
}

// Whether the nearest rounding of x = rest / D takes `lo` rather than `hi`: x - lo against
// hi - x, both times D lo.q hi.q, that is 2 rest lo.q hi.q against D (lo.p hi.q + hi.p lo.q);
// every factor below 2^63. An exact tie goes to the smaller denominator.
template <class W>
bool NearestIsBelow(const W& rest, const W& D, FareyFraction lo, FareyFraction hi, bool& overflow) {
  const W twice = rest * W(2 * lo.denominator * hi.denominator);
  const W sum = D * W(lo.numerator * hi.denominator + hi.numerator * lo.denominator);
  overflow = overflow || Spoiled(twice) || Spoiled(sum);
  if (twice != sum) return twice < sum;
  return lo.denominator < hi.denominator;
}

// Whether a multiple short of the value by left / D moves up to the next: always up, never down,
// and to nearest from a half on, a half going away from zero.
template <class U>
bool RoundsUp(const U& left, const U& D, Rounding onMagnitude) {
  if (IsZeroOf(left)) return false;
  return onMagnitude == Rounding::Up || (onMagnitude == Rounding::Nearest && !(left < D - left));
}

// The divisor that puts f / S in lowest terms, 0 <= f <= S: a power-of-two step reduces by
// shifting, since f's trailing zeros are fewer than S's unless f is 0 or S.
std::uint64_t StepGcd(std::uint64_t f, std::uint64_t S) {
  if ((S & (S - 1)) == 0) return f == 0 || f == S ? S : std::uint64_t{1} << std::countr_zero(f);
  return Gcd(f, S);
}

// The answer whole + n / d with 0 <= n <= d, n / d = 1 carried into the whole; zero unsigned.
void SetAnswer(MixedNumber& out, bool negative, std::uint64_t whole, std::uint64_t n,
               std::uint64_t d) {
  if (n == d) {
    ++whole;  // below 2^64: a whole number of 2^64 - 1 is its own answer, with n = 0 < d
    n = 0;
    d = 1;
  }
  out.negative = negative && (whole != 0 || n != 0);
  out.whole = whole;
  out.numerator = n;
  out.denominator = d;
  out.wide.reset();
}
void SetAnswer(MixedNumber& out, bool negative, BigNatural whole, std::uint64_t n,
               std::uint64_t d) {
  if (n == d) {
    whole = whole + BigNatural(1);
    n = 0;
    d = 1;
  }
  out.negative = negative && (!whole.IsZero() || n != 0);
  out.wide.emplace(std::move(whole), BigNatural(n), BigNatural(d));
}

template <class U, class W>
[[gnu::always_inline]] inline bool LimitChoice(const U& N, const U& D, bool negative,
                                               std::uint64_t L, Rounding r, MixedNumber& out) {
  U whole, rest;
  DivMod(N, D, whole, rest);
  const FareyNeighbours near = Neighbours(rest, D, L);
  const FareyFraction lo = near.below, hi = near.above;
  FareyFraction pick = lo;
  bool overflow = false;
  if (lo != hi) {
    switch (OnMagnitude(r, negative)) {
      case Rounding::Down:
        break;
      case Rounding::Up:
        pick = hi;
        break;
      case Rounding::Nearest:
        if (!NearestIsBelow<W>(W(rest), W(D), lo, hi, overflow)) pick = hi;
        break;
    }
  }
  SetAnswer(out, negative, std::move(whole), pick.numerator, pick.denominator);
  return !overflow;
}

// q and r of n / D on words, n < D 2^64 so that q fits a word: one 128-by-64-bit division.
inline void DivideTwoWords(unsigned __int128 n, std::uint64_t D, std::uint64_t& q,
                           std::uint64_t& r) {
#if defined(__x86_64__)
  std::uint64_t high = static_cast<std::uint64_t>(n >> 64);
  std::uint64_t low = static_cast<std::uint64_t>(n);
  asm("divq %[d]" : "+a"(low), "+d"(high) : [d] "rm"(D) : "cc");
  q = low;
  r = high;
#else
  q = static_cast<std::uint64_t>(n / D);
  r = static_cast<std::uint64_t>(n % D);
#endif
}

// The multiple f / S of the fraction rest / D (rest < D) in the rounding's direction, f <= S;
// on words one division whose quotient is below S.
inline std::uint64_t MultipleOf(std::uint64_t rest, std::uint64_t S, std::uint64_t D,
                                Rounding onMagnitude, bool&) {
  std::uint64_t f, left;
  DivideTwoWords(static_cast<unsigned __int128>(rest) * S, D, f, left);
  return f + (RoundsUp(left, D, onMagnitude) ? 1 : 0);
}
inline std::uint64_t MultipleOf(const BigNatural& rest, std::uint64_t S, const BigNatural& D,
                                Rounding onMagnitude, bool& overflow) {
  const BigNatural product = rest * BigNatural(S);
  if (product.Overflowed()) {
    overflow = true;
    return 0;
  }
  BigNatural f, left;
  DivMod(product, D, f, left);  // rest < D, so f <= S
  return f.ToU64() + (RoundsUp(left, D, onMagnitude) ? 1 : 0);
}

// The whole part of N / D and the multiple f / S of what is left, as MultipleOf has it, for a
// power-of-two S on words: one division of N S by D, whose quotient is whole S + f and whose
// remainder is the one rest S / D leaves, in place of two divisions one after the other. False,
// with nothing done, for any other S, or where the quotient would not fit a word.
inline bool SplitByPowerOfTwo(std::uint64_t N, std::uint64_t D, std::uint64_t S,
                              Rounding onMagnitude, std::uint64_t& whole, std::uint64_t& f) {
  if ((S & (S - 1)) != 0) return false;
  const unsigned __int128 product = static_cast<unsigned __int128>(N) * S;
  if (static_cast<std::uint64_t>(product >> 64) >= D) return false;
  std::uint64_t q, left;
  DivideTwoWords(product, D, q, left);
  whole = q >> std::countr_zero(S);
  f = (q & (S - 1)) + (RoundsUp(left, D, onMagnitude) ? 1 : 0);
  return true;
}
inline bool SplitByPowerOfTwo(const BigNatural&, const BigNatural&, std::uint64_t, Rounding,
                              BigNatural&, std::uint64_t&) {
  return false;
}

// Step mode (`reduce`) and decimal mode (S = 10^places, the fraction left over 10^places).
template <class U>
[[gnu::always_inline]] inline bool MultipleChoice(const U& N, const U& D, bool negative,
                                                  std::uint64_t S, bool reduce, Rounding r,
                                                  MixedNumber& out) {
  const Rounding onMagnitude = OnMagnitude(r, negative);
  U whole;
  std::uint64_t f;
  bool overflow = false;
  if (!SplitByPowerOfTwo(N, D, S, onMagnitude, whole, f)) {
    U rest;
    DivMod(N, D, whole, rest);
    f = MultipleOf(rest, S, D, onMagnitude, overflow);
  }
  std::uint64_t step = S;
  if (f == S) {
    f = step = 1;  // the next whole number
  } else if (reduce) {
    const std::uint64_t g = StepGcd(f, S);
    f /= g;
    step /= g;
  }
  SetAnswer(out, negative, std::move(whole), f, step);
  return !overflow;
}

// Each mode inlined: on words into ChooseMixed itself, the path of nearly every value; on
// BigNatural into a function of its own, whose frame the words do not set up.
template <class U, class W>
[[gnu::always_inline]] inline bool ChooseOn(const U& N, const U& D, bool negative, const Choice& c,
                                            MixedNumber& out) {
  switch (c.mode) {
    case Mode::Limit:
      return LimitChoice<U, W>(N, D, negative, c.limit, c.rounding, out);
    case Mode::Step:
      return MultipleChoice(N, D, negative, c.step, true, c.rounding, out);
    case Mode::Decimal:
      return MultipleChoice(N, D, negative, PowerOfTen(static_cast<int>(c.places)), false,
                            c.rounding, out);
  }
  return false;  // every mode is handled above
}

[[gnu::noinline]] bool ChooseWide(const Exact& value, const Choice& choice, MixedNumber& answer) {
  return ChooseOn<BigNatural, BigNatural>(value.WideNumerator(), value.WideDenominator(),
                                          value.Negative(), choice, answer);
}

static_assert(kMaxDenominator < (std::uint64_t{1} << 31), "products of two terms stay below 2^62");

}  // namespace

Errc ChooseMixed(const Exact& value, const Choice& choice, MixedNumber& answer) {
  const bool ok = value.OnWords() ? ChooseOn<std::uint64_t, unsigned __int128>(
                                        value.WordNumerator(), value.WordDenominator(),
                                        value.Negative(), choice, answer)
                                  : ChooseWide(value, choice, answer);
  if (!ok || (answer.wide && answer.wide->whole.Overflowed())) return Errc::TooLarge;
  return Errc::Ok;
}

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
  if (!IsNumber(inches)) return {{}, Errc::InvalidArgument};
  MixedNumber answer;
  if (const Errc ec = ChooseMixed(Exact::Of(inches), choice, answer); ec != Errc::Ok) {
    return {{}, ec};
  }
  Exact exact;
  if (!answer.ToExact(exact)) return {{}, Errc::TooLarge};
  return {exact.ToRational()};
}

}  // namespace v4
}  // namespace ondrel::core
