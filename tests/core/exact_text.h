// For the tests: an exact rational as "n/d" in lowest terms (or "n" when whole), and from text.
#pragma once

#include <string>

#include "ondrel/core/chooser.h"
#include "ondrel/core/internal/rational_arithmetic.h"
#include "ondrel/core/notation.h"
#include "ondrel/core/rational.h"

inline std::string ExactText(const ondrel::core::Rational& r) {
  const ondrel::core::Rational x = ondrel::core::Reduced(r);
  std::string s = x.negative ? "-" : "";
  s += x.numerator.ToDecimal();
  if (!(x.denominator == ondrel::core::BigNatural(1)))
    s.append("/").append(x.denominator.ToDecimal());
  return s;
}

// The value of a text the reader must accept.
inline ondrel::core::Rational ValueOf(const std::string& text) {
  const ondrel::core::ReadResult r = ondrel::core::Read(text);
  return r.inches;
}

// A chosen answer as ExactText, or the fault's code.
inline std::string ExactText(const ondrel::core::ChooseResult& c) {
  if (!c) return "fault " + std::to_string(static_cast<int>(c.ec));
  return ExactText(c.answer);
}
