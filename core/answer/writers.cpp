#include "ondrel/core/writers.h"

#include "ondrel/core/chooser.h"
#include "ondrel/core/gcd.h"
#include "ondrel/core/internal/rational_arithmetic.h"

namespace ondrel::core {
namespace {

// The magnitude n / d as "w f/d" without sign: "3 1/2", "1/2", "3", "0".
void AppendMagnitude(std::string& out, const BigNatural& n, const BigNatural& d) {
  if (n.FitsU64() && d.FitsU64()) {  // most answers, in machine words
    const std::uint64_t x = n.ToU64(), y = d.ToU64();
    const std::uint64_t whole = x / y, rest = x % y;
    if (rest == 0 || whole != 0) AppendDecimal(out, whole);
    if (rest == 0) return;
    if (whole != 0) out += ' ';
    const std::uint64_t g = Gcd(rest, y);
    AppendDecimal(out, rest / g);
    out += '/';
    AppendDecimal(out, y / g);
    return;
  }
  BigNatural whole, rest;
  DivMod(n, d, whole, rest);
  if (rest.IsZero()) {
    whole.AppendDecimal(out);
    return;
  }
  const BigNatural g = Gcd(rest, d);
  if (!whole.IsZero()) {
    whole.AppendDecimal(out);
    out += ' ';
  }
  if (g == BigNatural(1)) {  // the chooser's answers are in lowest terms already
    rest.AppendDecimal(out);
    out += '/';
    d.AppendDecimal(out);
    return;
  }
  (rest / g).AppendDecimal(out);
  out += '/';
  (d / g).AppendDecimal(out);
}

// round(|value| * 10^places), a half away from zero.
BigNatural Scaled(const Rational& value, int places) {
  const BigNatural twice = value.numerator * Pow10(places) * BigNatural(2) + value.denominator;
  return twice / (value.denominator * BigNatural(2));
}

void AppendFixed(std::string& out, const BigNatural& scaled, int places, char separator) {
  if (places == 0) {
    scaled.AppendDecimal(out);
    return;
  }
  BigNatural whole, frac;
  DivMod(scaled, Pow10(places), whole, frac);
  whole.AppendDecimal(out);
  out += separator;
  // The places with their leading zeros, written in place.
  const std::size_t at = out.size();
  frac.AppendDecimal(out);
  out.insert(at, static_cast<std::size_t>(places) - (out.size() - at), '0');
}

void FractionOf(std::string& out, const Rational& inches) {
  if (inches.negative) out += '-';
  AppendMagnitude(out, inches.numerator, inches.denominator);
}

void FeetInchesOf(std::string& out, const Rational& inches) {
  if (inches.negative) out += '-';
  BigNatural feet, rest;
  DivMod(inches.numerator, inches.denominator * BigNatural(12), feet, rest);
  feet.AppendDecimal(out);
  out += "' ";
  // No whole inches before a fraction is written as a zero, 3' 0 1/2", as tape readers write it.
  if (!rest.IsZero() && rest < inches.denominator) out += "0 ";
  AppendMagnitude(out, rest, inches.denominator);
  out += '"';
}

void DecimalOf(std::string& out, const Rational& value, int places, char separator) {
  const BigNatural scaled = Scaled(value, places);
  if (value.negative && !scaled.IsZero()) out += '-';
  AppendFixed(out, scaled, places, separator);
}

void FeetInchesDecimalOf(std::string& out, const Rational& inches, int places, char separator) {
  const BigNatural scaled = Scaled(inches, places);
  if (inches.negative && !scaled.IsZero()) out += '-';
  BigNatural feet, rest;
  DivMod(scaled, Pow10(places) * BigNatural(12), feet, rest);
  feet.AppendDecimal(out);
  out += "' ";
  AppendFixed(out, rest, places, separator);
  out += '"';
}

// answer - value with four places and its side; returns the difference.
Rational DifferenceOf(std::string& out, const Rational& answer, const Rational& value,
                      char separator) {
  const Rational diff = Subtract(answer, value);
  out += diff.numerator.IsZero() ? "" : diff.negative ? "-" : "+";
  AppendFixed(out, Scaled(diff, 4), 4, separator);
  return diff;
}

void ErrorOf(std::string& out, const Rational& answer, const Rational& value, char separator) {
  const Rational diff = DifferenceOf(out, answer, value, separator);
  const char* sign = diff.numerator.IsZero() ? "" : diff.negative ? "-" : "+";
  out += " in\t";
  out += sign;
  // 1 in = 25.4 mm = 127/5 mm exactly.
  const Rational mm = MakeRational(diff.negative, diff.numerator * BigNatural(127),
                                   diff.denominator * BigNatural(5));
  AppendFixed(out, Scaled(mm, 3), 3, separator);
  out += " mm";
}

// A caller's values that no writer takes: a zero denominator is no number.
bool Writable(const Rational& value) {
  return !value.denominator.IsZero();
}
bool Writable(int places) {
  return places >= 0 && places <= static_cast<int>(kMaxPlaces);
}

// Each writer leaves `out` as it was when the exact arithmetic cannot hold its work.
template <class Write>
Errc Guarded(std::string& out, bool writable, Write write) {
  if (!writable) return Errc::InvalidArgument;
  const std::size_t start = out.size();
  try {
    write();
    return Errc::Ok;
  } catch (const TooLarge&) {
    out.resize(start);
    return Errc::TooLarge;
  }
}

}  // namespace

Errc AppendFraction(std::string& out, const Rational& inches) {
  return Guarded(out, Writable(inches), [&] { FractionOf(out, inches); });
}

Errc AppendFeetInches(std::string& out, const Rational& inches) {
  return Guarded(out, Writable(inches), [&] { FeetInchesOf(out, inches); });
}

Errc AppendDecimal(std::string& out, const Rational& value, int places, char separator) {
  return Guarded(out, Writable(value) && Writable(places),
                 [&] { DecimalOf(out, value, places, separator); });
}

Errc AppendFeetInchesDecimal(std::string& out, const Rational& inches, int places, char separator) {
  return Guarded(out, Writable(inches) && Writable(places),
                 [&] { FeetInchesDecimalOf(out, inches, places, separator); });
}

Errc AppendError(std::string& out, const Rational& answer, const Rational& value, char separator) {
  return Guarded(out, Writable(answer) && Writable(value),
                 [&] { ErrorOf(out, answer, value, separator); });
}

Errc AppendDifference(std::string& out, const Rational& answer, const Rational& value,
                      char separator) {
  return Guarded(out, Writable(answer) && Writable(value),
                 [&] { DifferenceOf(out, answer, value, separator); });
}

}  // namespace ondrel::core
