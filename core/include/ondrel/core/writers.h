// The writers: an exact answer as a fraction, as feet and inches, as a decimal, and the signed
// error of an answer in inches and millimetres. Each appends to `out` and never pads.
#pragma once

#include <string>

#include "ondrel/core/rational.h"

namespace ondrel::core {

// "3 1/2", "1/2" below one, "3" for a whole number, "0", "-3 1/2"; the fraction reduced.
void AppendFraction(std::string& out, const Rational& inches);

// Feet and inches: 5' 3 1/2", 0' 7/8" below a foot, 5' 0" for whole feet, -5' 3 1/2".
void AppendFeetInches(std::string& out, const Rational& inches);

// The value rounded to `places` (0..18) decimal places, a half away from zero, with
// `separator` before the places: "3.50", "-0.25", "3". A value that rounds to zero has no sign.
void AppendDecimal(std::string& out, const Rational& value, int places, char separator = '.');

// Feet and inches with the inches as a decimal: 5' 3.50".
void AppendFeetInchesDecimal(std::string& out, const Rational& inches, int places,
                             char separator = '.');

// answer - value, "-0.0013 in\t-0.034 mm": four places of inches, three of millimetres, a "+"
// or "-" for the side (kept when the places round it to zero), no sign when they are equal.
// Throws TooLarge when the difference is too wide for the exact arithmetic.
void AppendError(std::string& out, const Rational& answer, const Rational& value,
                 char separator = '.');

}  // namespace ondrel::core
