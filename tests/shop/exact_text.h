// For the tests: an exact rational as "n/d" in lowest terms (or "n" when whole), and from text.
#pragma once

#include <string>

#include "shop/notation.h"
#include "shop/rational.h"

inline std::string ExactText(const shop::Rational& r) {
  const shop::Rational x = shop::Reduced(r);
  std::string s = x.negative ? "-" : "";
  s += x.numerator.ToDecimal();
  if (!(x.denominator == shop::BigNatural(1))) s += "/" + x.denominator.ToDecimal();
  return s;
}

// The value of a text the reader must accept.
inline shop::Rational ValueOf(const std::string& text) {
  const shop::Reading r = shop::Read(text);
  return r.value;
}
