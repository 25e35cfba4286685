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
void DecimalText(Text& out, bool negative, const U& whole, const U& f, int places, char separator) {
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
  return n * (PowerOfTen(places) / d);
}
BigNatural PlaceDigits(const BigNatural& n, const BigNatural& d, int places) {
  return n * (Pow10(places) / d);
}

// n / d times num / den, rounded to `places` places, a half away from zero, and written:
// round(x 10^p) = (2 n num 10^p + d den) / (2 d den). False where BigNatural overflows.
template <class Text, class W>
bool ScaledText(Text& out, const W& n, const W& d, std::uint32_t num, std::uint32_t den, int places,
                char separator) {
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

// answer - value = diff = n / d, as AppendError (`withUnits`) or AppendDifference writes it.
template <class Text, class W>
bool ErrorText(Text& out, bool negative, const W& n, const W& d, char separator, bool withUnits) {
  const char* sign = IsZeroOf(n) ? "" : negative ? "-" : "+";
  out.Add(sign);
  if (!ScaledText(out, n, d, 1, 1, 4, separator)) return false;
  if (!withUnits) return true;
  out.Add(" in\t");
  out.Add(sign);
  // 1 in = 25.4 mm = 127/5 mm exactly.
  if (!ScaledText(out, n, d, 127, 5, 3, separator)) return false;
  out.Add(" mm");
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

// Each writer on a mixed number: on words straight into the output's room, else on BigNatural.
template <class Write>
[[gnu::always_inline]] inline void AppendMixed(std::string& out, const MixedNumber& m,
                                               Write write) {
  if (!m.wide) {
    WordText text(out);
    write(text, m.whole, m.numerator, m.denominator);
    text.Finish();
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

Errc AppendExactError(std::string& out, Exact& answer, const Exact& value, char separator,
                      bool withUnits) {
  Exact& diff = answer;
  if (!diff.Subtract(value)) return Errc::TooLarge;
  if (diff.OnWords()) {  // below 2^64 each: every product stays below 2^100
    WordText text;
    ErrorText<WordText, unsigned __int128>(text, diff.Negative(), diff.WordNumerator(),
                                           diff.WordDenominator(), separator, withUnits);
    text.AppendTo(out);
    return Errc::Ok;
  }
  const std::size_t start = out.size();
  WideText text(out);
  if (ErrorText(text, diff.Negative(), diff.WideNumerator(), diff.WideDenominator(), separator,
                withUnits)) {
    return Errc::Ok;
  }
  out.resize(start);
  return Errc::TooLarge;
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
