#include "plain_answer.h"

#include <bit>
#include <charconv>
#include <cstdint>

#include "ondrel/core/farey.h"
#include "ondrel/core/gcd.h"
#include "ondrel/core/internal/digit_run.h"
#include "ondrel/core/powers_of_ten.h"

namespace ondrel::core {
namespace {

using U128 = unsigned __int128;

constexpr int kMaxDigits = 18;
static_assert(PowerOfTen(kMaxDigits) < (std::uint64_t{1} << 60), "a mantissa leaves 4 bits free");

// An answer gathered in a buffer of its own and appended to the output in one piece: the
// widest, "999999999999999999 2147483645/2147483646", takes 41 bytes, a decimal at most 38.
class Answer {
 public:
  void Word(std::uint64_t v) { end_ = std::to_chars(end_, buffer_ + sizeof buffer_, v).ptr; }
  // `v` as exactly `width` digits, leading zeros included; v < 10^width.
  void Padded(std::uint64_t v, int width) {
    for (int i = width - 1; i >= 0; --i) {
      end_[i] = static_cast<char>('0' + v % 10);
      v /= 10;
    }
    end_ += width;
  }
  void Char(char c) { *end_++ = c; }
  void Zeros(int count) {
    for (int i = 0; i < count; ++i) *end_++ = '0';
  }
  // With `end` (a line ending, or 0 for none) in the same append.
  void AppendTo(std::string& out, char end) {
    if (end != 0) *end_++ = end;
    out.append(buffer_, static_cast<std::size_t>(end_ - buffer_));
  }

 private:
  char buffer_[64];
  char* end_ = buffer_;
};

// whole + n/d with n/d in lowest terms and 0 <= n <= d, as the fraction writer writes it; a
// minus sign before it when `negative` and it is not zero.
void AppendMixed(std::string& out, std::uint64_t whole, std::uint64_t n, std::uint64_t d, char end,
                 bool negative = false) {
  Answer a;
  if (negative && (whole != 0 || n != 0)) a.Char('-');
  if (n == d) {
    a.Word(whole + 1);
  } else {
    if (n == 0 || whole != 0) a.Word(whole);
    if (n != 0) {
      if (whole != 0) a.Char(' ');
      a.Word(n);
      a.Char('/');
      a.Word(d);
    }
  }
  a.AppendTo(out, end);
}

// The Farey neighbour of rest/D (below 1) that the rounding picks, as Choose picks it.
FareyFraction PickNeighbour(std::uint64_t rest, std::uint64_t D, std::uint64_t L, Rounding r) {
  FareyNeighbours near;
  if (D <= std::uint64_t{UINT32_MAX}) {
    // 32-bit words, whose division is the quicker, for the values of up to nine places that most
    // lines hold.
    BasicEuclidQuotients<std::uint32_t> quotients(static_cast<std::uint32_t>(rest),
                                                  static_cast<std::uint32_t>(D));
    near = FareyNeighboursOf(quotients, L);
  } else {
    EuclidQuotients quotients(rest, D);
    near = FareyNeighboursOf(quotients, L);
  }
  const FareyFraction lo = near.below, hi = near.above;
  if (lo == hi || r == Rounding::Down) return lo;
  if (r == Rounding::Up) return hi;
  // x - lo against hi - x, both times D lo.q hi.q; rest and D < 2^62 and the denominators
  // < 2^31, so each side stays below 2^125.
  const U128 twice = U128{rest} * (2 * lo.denominator * hi.denominator);
  const U128 sum = U128{D} * (lo.numerator * hi.denominator + hi.numerator * lo.denominator);
  if (twice != sum) return twice < sum ? lo : hi;
  return lo.denominator < hi.denominator ? lo : hi;
}

// Rounding as it acts on the magnitude: down and up trade places for a negative value.
Rounding OnMagnitude(Rounding r, bool negative) {
  if (!negative || r == Rounding::Nearest) return r;
  return r == Rounding::Down ? Rounding::Up : Rounding::Down;
}

// rest * S / D rounded by `r`, for rest < D < 2^62 and S <= 10^18; the quotient is at most S.
// Most products fit one word, whose division is the quicker.
std::uint64_t RoundedMultiple(std::uint64_t rest, std::uint64_t S, std::uint64_t D, Rounding r) {
  const U128 product = U128{rest} * S;
  std::uint64_t f, left;
  if ((product >> 64) == 0) {
    const std::uint64_t p = static_cast<std::uint64_t>(product);
    f = p / D;
    left = p % D;
  } else {
    f = static_cast<std::uint64_t>(product / D);
    left = static_cast<std::uint64_t>(product % D);
  }
  if (left != 0 && (r == Rounding::Up || (r == Rounding::Nearest && left >= D - left))) ++f;
  return f;
}

// q / 10^k rounded to a whole number; k <= 18.
std::uint64_t RoundedQuotient(std::uint64_t n, int k, Rounding r) {
  const std::uint64_t unit = PowerOfTen(k);
  std::uint64_t q = n / unit;
  const std::uint64_t rest = n % unit;
  if (rest != 0 && (r == Rounding::Up || (r == Rounding::Nearest && rest >= unit - rest))) ++q;
  return q;
}

}  // namespace

bool ReadPlainDecimal(std::string_view text, char separator, PlainDecimal& value) noexcept {
  if (text.empty() || text.size() > kMaxDigits + 1) return false;
  // The whole part and the places apart, so that no division has to split them again.
  std::uint64_t whole = 0, fraction = 0;
  std::size_t i = 0;
  const std::size_t wholeDigits = ReadDigitsByteByByte(text, i, whole);
  int places = 0;
  if (i < text.size()) {
    if (text[i] != separator) return false;
    places = static_cast<int>(ReadDigitsByteByByte(text, ++i, fraction));
    if (i < text.size()) return false;
  }
  const std::size_t digits = wholeDigits + static_cast<std::size_t>(places);
  if (digits == 0 || digits > kMaxDigits) return false;
  value = {whole, fraction, places};
  return true;
}

void AppendPlainAnswer(const PlainDecimal& value, const Choice& choice, char separator,
                       std::string& out, char end) {
  const std::uint64_t D = PowerOfTen(value.places);
  const std::uint64_t whole = value.whole, rest = value.fraction;
  switch (choice.mode) {
    case Mode::Limit: {
      const FareyFraction pick = PickNeighbour(rest, D, choice.limit, choice.rounding);
      AppendMixed(out, whole, pick.numerator, pick.denominator, end);
      return;
    }
    case Mode::Step: {
      const std::uint64_t S = choice.step;
      const std::uint64_t f = RoundedMultiple(rest, S, D, choice.rounding);
      // A power-of-two step reduces by shifting; f < S there, so its trailing zeros are fewer.
      std::uint64_t g;
      if ((S & (S - 1)) == 0) {
        g = f == 0 || f == S ? S : std::uint64_t{1} << std::countr_zero(f);
      } else {
        g = Gcd(f, S);
      }
      AppendMixed(out, whole, f / g, S / g, end);
      return;
    }
    case Mode::Decimal: {
      const int places = static_cast<int>(choice.places);
      Answer a;
      if (places >= value.places) {  // exact: the digits as they are, zeros after them
        a.Word(whole);
        if (places != 0) {
          a.Char(separator);
          a.Padded(rest, value.places);
          a.Zeros(places - value.places);
        }
      } else {
        const std::uint64_t scaled =
            RoundedQuotient(whole * D + rest, value.places - places, choice.rounding);
        const std::uint64_t unit = PowerOfTen(places);
        a.Word(scaled / unit);
        if (places != 0) {
          a.Char(separator);
          a.Padded(scaled % unit, places);
        }
      }
      a.AppendTo(out, end);
      return;
    }
  }
}

void AppendWordAnswer(const WordValue& value, const Choice& choice, char separator,
                      std::string& out, char end) {
  const std::uint64_t D = value.denominator;
  const std::uint64_t whole = value.numerator / D, rest = value.numerator % D;
  const bool negative = value.negative;
  const Rounding rounding = OnMagnitude(choice.rounding, negative);
  switch (choice.mode) {
    case Mode::Limit: {
      const FareyFraction pick = PickNeighbour(rest, D, choice.limit, rounding);
      AppendMixed(out, whole, pick.numerator, pick.denominator, end, negative);
      return;
    }
    case Mode::Step: {
      const std::uint64_t S = choice.step;
      const std::uint64_t f = RoundedMultiple(rest, S, D, rounding);
      const std::uint64_t g = Gcd(f, S);  // f == 0 gives S
      AppendMixed(out, whole, f / g, S / g, end, negative);
      return;
    }
    case Mode::Decimal: {
      const int places = static_cast<int>(choice.places);
      const std::uint64_t S = PowerOfTen(places);
      std::uint64_t w = whole, f = RoundedMultiple(rest, S, D, rounding);
      if (f == S) {
        ++w;
        f = 0;
      }
      Answer a;
      if (negative && (w != 0 || f != 0)) a.Char('-');
      a.Word(w);
      if (places != 0) {
        a.Char(separator);
        a.Padded(f, places);
      }
      a.AppendTo(out, end);
      return;
    }
  }
}

bool AppendPlainAnswer(std::string_view text, const Choice& choice, char separator,
                       std::string& out, char end) {
  PlainDecimal value;
  if (!ReadPlainDecimal(text, separator, value)) return false;
  AppendPlainAnswer(value, choice, separator, out, end);
  return true;
}

}  // namespace ondrel::core
