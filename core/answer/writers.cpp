#include "ondrel/core/writers.h"

#include <utility>

#include "ondrel/core/chooser.h"
#include "ondrel/core/gcd.h"
#include "ondrel/core/internal/mixed_number.h"
#include "ondrel/core/internal/wide_steps.h"
#include "ondrel/core/powers_of_ten.h"

namespace ondrel::core {
inline namespace v4 {
namespace {

// Each writer is one template on the width of its terms (a machine word, a 128-bit word or
// BigNatural), and the mixed number's width picks the one to call.

// "3 1/2", "1/2", "3", "0", "-3 1/2"; n / d in lowest terms and below one.
template <class Text, class U>
[[gnu::always_inline]] inline void FractionText(Text& out, bool negative, const U& whole,
                                                const U& n, const U& d) {
  const bool noWhole = IsZeroOf(whole), noFraction = IsZeroOf(n);
  if (negative && !(noWhole && noFraction)) out.Add('-');
  if (noFraction || !noWhole) out.Number(whole);
  if (noFraction) return;
  if (!noWhole) out.Add(' ');
  out.Number(n);
  out.Add('/');
  out.Number(d);
}

// 5' 3 1/2": no whole inches before a fraction is written as a zero, 3' 0 1/2", as tape readers
// write it.
template <class Text, class U>
void FeetText(Text& out, bool negative, const U& whole, const U& n, const U& d) {
  if (negative && !(IsZeroOf(whole) && IsZeroOf(n))) out.Add('-');
  U feet, inches;
  DivMod(whole, U(12), feet, inches);
  out.Number(feet);
  out.Add("' ");
  if (IsZeroOf(inches) && !IsZeroOf(n)) out.Add("0 ");
  FractionText(out, false, inches, n, d);
  out.Add('"');
}

// whole, the separator and `places` digits of f (below 10^places): "3.50", "-0.25", "3".
template <class Text, class U>
[[gnu::always_inline]] inline void DecimalText(Text& out, bool negative, const U& whole, const U& f,
                                               int places, char separator) {
  if (negative && !(IsZeroOf(whole) && IsZeroOf(f))) out.Add('-');
  out.Number(whole);
  if (places == 0) return;
  out.Add(separator);
  out.Padded(f, places);
}

// 5' 3.50".
template <class Text, class U>
void FeetDecimalText(Text& out, bool negative, const U& whole, const U& f, int places,
                     char separator) {
  if (negative && !(IsZeroOf(whole) && IsZeroOf(f))) out.Add('-');
  U feet, inches;
  DivMod(whole, U(12), feet, inches);
  out.Number(feet);
  out.Add("' ");
  DecimalText(out, false, inches, f, places, separator);
  out.Add('"');
}

// The digits of a mixed number's fraction over 10^places, which its denominator divides.
std::uint64_t PlaceDigits(std::uint64_t n, std::uint64_t d, int places) {
  // Decimal mode's own answers are over 10^places, or whole: no division for those.
  const std::uint64_t ten = PowerOfTen(places);
  if (d == ten || d == 1) return n * (d == 1 ? ten : 1);
  return n * (ten / d);
}
BigNatural PlaceDigits(const BigNatural& n, const BigNatural& d, int places) {
  return n * (Pow10(places) / d);
}

// n / d times num / den, rounded to `places` places, a half away from zero, and written:
// round(x 10^p) = (2 n num 10^p + d den) / (2 d den). False where BigNatural overflows. Inlined
// where the places are constants, so that splitting off the whole part on words multiplies.
template <class Text, class W>
[[gnu::always_inline]] inline bool ScaledText(Text& out, const W& n, const W& d, std::uint32_t num,
                                              std::uint32_t den, int places, char separator) {
  const W unit(PowerOfTen(places));
  const W twiceDen = d * W(den) * W(2);
  W scaled, left;
  DivMod(n * W(num) * unit * W(2) + d * W(den), twiceDen, scaled, left);
  if (Spoiled(twiceDen) || Spoiled(scaled)) return false;
  W whole, fraction;
  DivMod(scaled, unit, whole, fraction);
  DecimalText(out, false, whole, fraction, places, separator);
  return true;
}

// How an error is written: its separator, with units or not, and as a line's fields or not
// (a tab before them, and without units a tab after for the empty millimetre field).
struct ErrorForm {
  char separator;
  bool withUnits, fields;
};

// answer - value = diff = n / d, as AppendError (`withUnits`) or AppendDifference writes it, in
// the form.
template <class Text, class W>
[[gnu::always_inline]] inline bool ErrorText(Text& out, bool negative, const W& n, const W& d,
                                             const ErrorForm& form) {
  const char sign = IsZeroOf(n) ? '\0' : negative ? '-' : '+';
  if (form.fields) out.Add('\t');
  if (sign) out.Add(sign);
  if (!ScaledText(out, n, d, 1, 1, 4, form.separator)) return false;
  if (!form.withUnits) {
    if (form.fields) out.Add('\t');
    return true;
  }
  out.Add(" in\t");
  if (sign) out.Add(sign);
  // 1 in = 25.4 mm = 127/5 mm exactly.
  if (!ScaledText(out, n, d, 127, 5, 3, form.separator)) return false;
  out.Add(" mm");
  return true;
}

using U128 = unsigned __int128;

// answer - value on words as one cross product over the product of the denominators, the
// answer as an / ad with its sign: the writer needs no lowest terms, and the denominators' GCD,
// the costliest step of Exact's Add, is not worth its divisions here. False where a difference
// across zero carries past 128 bits.
bool WordDifference(bool answerNegative, std::uint64_t an, std::uint64_t ad, const Exact& value,
                    bool& negative, U128& n, U128& d) {
  const U128 x = U128{an} * value.WordDenominator();
  const U128 y = U128{value.WordNumerator()} * ad;
  d = U128{ad} * value.WordDenominator();
  if (answerNegative != value.Negative()) {
    n = x + y;
    negative = answerNegative;
    return n >= x;
  }
  n = x >= y ? x - y : y - x;
  negative = answerNegative != (x < y);
  return true;
}

// Places that no writer takes.
bool Writable(int places) {
  return places >= 0 && places <= static_cast<int>(kMaxPlaces);
}

}  // namespace

bool MixedNumber::ToExact(Exact& out) const {
  if (!wide) {
    out.AssignMixed(whole, numerator, denominator);
  } else {
    const BigNatural n = wide->whole * wide->denominator + wide->numerator;
    if (n.Overflowed()) return false;
    out = Exact(false, n, wide->denominator);
  }
  if (negative) out.Negate();
  return true;
}

Errc ExactMixed(const Exact& value, MixedNumber& mixed) {
  mixed.negative = value.Negative();
  if (value.OnWords()) {
    const std::uint64_t n = value.WordNumerator(), d = value.WordDenominator();
    const std::uint64_t rest = n % d, g = Gcd(rest, d);
    mixed.whole = n / d;
    mixed.numerator = rest / g;
    mixed.denominator = d / g;
    mixed.wide.reset();
    return Errc::Ok;
  }
  BigNatural whole, rest;
  DivMod(value.WideNumerator(), value.WideDenominator(), whole, rest);
  const BigNatural g = Gcd(rest, value.WideDenominator());
  mixed.wide.emplace(std::move(whole), rest / g, value.WideDenominator() / g);
  return Errc::Ok;
}

// Each writer on a mixed number: on words into room at the end of the output, else on BigNatural.
template <class Write>
[[gnu::always_inline]] inline void AppendMixed(std::string& out, const MixedNumber& m,
                                               Write write) {
  if (!m.wide) {
    WordText text(out);
    write(text, m.whole, m.numerator, m.denominator);
  } else {
    WideText text(out);
    write(text, m.wide->whole, m.wide->numerator, m.wide->denominator);
  }
}

void AppendMixedFraction(std::string& out, const MixedNumber& m) {
  AppendMixed(out, m, [&](auto& text, const auto& whole, const auto& n, const auto& d) {
    FractionText(text, m.negative, whole, n, d);
  });
}

void AppendMixedFeetInches(std::string& out, const MixedNumber& m) {
  AppendMixed(out, m, [&](auto& text, const auto& whole, const auto& n, const auto& d) {
    FeetText(text, m.negative, whole, n, d);
  });
}

void AppendMixedDecimal(std::string& out, const MixedNumber& m, int places, char separator) {
  AppendMixed(out, m, [&](auto& text, const auto& whole, const auto& n, const auto& d) {
    DecimalText(text, m.negative, whole, PlaceDigits(n, d, places), places, separator);
  });
}

void AppendMixedFeetInchesDecimal(std::string& out, const MixedNumber& m, int places,
                                  char separator) {
  AppendMixed(out, m, [&](auto& text, const auto& whole, const auto& n, const auto& d) {
    FeetDecimalText(text, m.negative, whole, PlaceDigits(n, d, places), places, separator);
  });
}

namespace {

// The error's text on words, its terms held as W.
template <class W>
[[gnu::always_inline]] inline void WriteErrorAs(std::string& out, bool negative, U128 n, U128 d,
                                                const ErrorForm& form) {
  WordText text(out);
  ErrorText(text, negative, static_cast<W>(n), static_cast<W>(d), form);
}

// The error n / d, both below 2^64, on the narrowest words that hold every step of its digits.
[[gnu::always_inline]] inline void WriteWordError(std::string& out, bool negative, U128 n, U128 d,
                                                  const ErrorForm& form) {
  // The widest step is 254000 n + 5 d: within one word for n below 2^45 and d below 2^59, as
  // for any error below an inch of an answer over up to 10^4 to a value over up to 10^8, and
  // below 2^100 for terms below 2^64.
  if (n >> 45 == 0 && d >> 59 == 0) {
    WriteErrorAs<std::uint64_t>(out, negative, n, d, form);
  } else {
    WriteErrorAs<U128>(out, negative, n, d, form);
  }
}

// The error of an answer an / ad on words to a value on words, where the cross product's terms
// fit words; false, writing nothing, where they do not.
[[gnu::always_inline]] inline bool AppendWordError(std::string& out, bool answerNegative,
                                                   std::uint64_t an, std::uint64_t ad,
                                                   const Exact& value, const ErrorForm& form) {
  bool negative = false;
  U128 n = 0, d = 1;
  if (!WordDifference(answerNegative, an, ad, value, negative, n, d) || (n | d) >> 64 != 0) {
    return false;
  }
  WriteWordError(out, negative, n, d, form);
  return true;
}

// AppendExactError in a form.
Errc AppendErrorOf(std::string& out, Exact& answer, const Exact& value, const ErrorForm& form) {
  if (answer.OnWords() && value.OnWords() &&
      AppendWordError(out, answer.Negative(), answer.WordNumerator(), answer.WordDenominator(),
                      value, form)) {
    return Errc::Ok;
  }
  Exact& diff = answer;  // over the denominators' least common multiple, narrower
  if (!diff.Subtract(value)) return Errc::TooLarge;
  if (diff.OnWords()) {
    WriteWordError(out, diff.Negative(), diff.WordNumerator(), diff.WordDenominator(), form);
    return Errc::Ok;
  }
  const std::size_t start = out.size();
  WideText text(out);
  if (ErrorText(text, diff.Negative(), diff.WideNumerator(), diff.WideDenominator(), form)) {
    return Errc::Ok;
  }
  out.resize(start);
  return Errc::TooLarge;
}

}  // namespace

Errc AppendExactError(std::string& out, Exact& answer, const Exact& value, char separator,
                      bool withUnits) {
  return AppendErrorOf(out, answer, value, {separator, withUnits, false});
}

Errc AppendErrorFields(std::string& out, const MixedNumber& answer, const Exact& value,
                       char separator, bool withUnits) {
  const ErrorForm form{separator, withUnits, true};
  if (!answer.wide && value.OnWords()) {
    const U128 an = U128{answer.whole} * answer.denominator + answer.numerator;
    if (an >> 64 == 0 && AppendWordError(out, answer.negative, static_cast<std::uint64_t>(an),
                                         answer.denominator, value, form)) {
      return Errc::Ok;
    }
  }
  Exact exact;
  if (!answer.ToExact(exact)) return Errc::TooLarge;
  return AppendErrorOf(out, exact, value, form);
}

namespace {

// A public writer: its arguments checked, the value made a mixed number (itself, or with
// `places` the decimal of that many places nearest to it, a half away from zero), and written.
template <class Write>
Errc WriteChecked(bool writable, const Rational& value, int places, Write write) {
  if (!writable) return Errc::InvalidArgument;
  MixedNumber m;
  Errc ec;
  if (places < 0) {
    ec = ExactMixed(Exact::Of(value), m);
  } else {
    Choice c;
    c.mode = Mode::Decimal;
    c.places = static_cast<std::uint32_t>(places);
    c.rounding = Rounding::Nearest;
    ec = ChooseMixed(Exact::Of(value), c, m);
  }
  if (ec == Errc::Ok) write(m);
  return ec;
}

// answer - value as AppendError or AppendDifference writes it.
Errc DifferenceChecked(std::string& out, const Rational& answer, const Rational& value,
                       char separator, bool withUnits) {
  if (!IsNumber(answer) || !IsNumber(value)) return Errc::InvalidArgument;
  Exact difference = Exact::Of(answer);
  return AppendExactError(out, difference, Exact::Of(value), separator, withUnits);
}

}  // namespace

Errc AppendFraction(std::string& out, const Rational& inches) {
  return WriteChecked(IsNumber(inches), inches, -1,
                      [&](const MixedNumber& m) { AppendMixedFraction(out, m); });
}

Errc AppendFeetInches(std::string& out, const Rational& inches) {
  return WriteChecked(IsNumber(inches), inches, -1,
                      [&](const MixedNumber& m) { AppendMixedFeetInches(out, m); });
}

Errc AppendDecimal(std::string& out, const Rational& value, int places, char separator) {
  return WriteChecked(IsNumber(value) && Writable(places), value, places,
                      [&](const MixedNumber& m) { AppendMixedDecimal(out, m, places, separator); });
}

Errc AppendFeetInchesDecimal(std::string& out, const Rational& inches, int places, char separator) {
  return WriteChecked(
      IsNumber(inches) && Writable(places), inches, places,
      [&](const MixedNumber& m) { AppendMixedFeetInchesDecimal(out, m, places, separator); });
}

Errc AppendError(std::string& out, const Rational& answer, const Rational& value, char separator) {
  return DifferenceChecked(out, answer, value, separator, true);
}

Errc AppendDifference(std::string& out, const Rational& answer, const Rational& value,
                      char separator) {
  return DifferenceChecked(out, answer, value, separator, false);
}

}  // namespace v4
}  // namespace ondrel::core
