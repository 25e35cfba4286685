// The writers: an exact answer as a fraction, as feet and inches, as a decimal, and the signed
// error of an answer in inches and millimetres. Each appends to `out` and never pads; each
// returns Errc::TooLarge, with `out` as it was, when a value is too wide for the exact
// arithmetic, and Errc::InvalidArgument, appending nothing, for a value whose denominator is
// zero or places outside 0..18. Each throws nothing but std::bad_alloc, is re-entrant and
// shares nothing.
#pragma once

#include <string>

#include "ondrel/core/errc.h"
#include "ondrel/core/rational.h"

namespace ondrel::core {
inline namespace v4 {

// "3 1/2", "1/2" below one, "3" for a whole number, "0", "-3 1/2"; the fraction reduced.
Errc AppendFraction(std::string& out, const Rational& inches);

// Feet and inches: 5' 3 1/2", 3' 0 1/2" with no whole inches, 0' 0 7/8" below a foot, 5' 0" for
// whole feet, -5' 3 1/2": the whole inches are written even when they are 0, as a tape is read.
Errc AppendFeetInches(std::string& out, const Rational& inches);

// The value rounded to `places` (0..18) decimal places, a half away from zero, with
// `separator` before the places: "3.50", "-0.25", "3". A value that rounds to zero has no sign.
Errc AppendDecimal(std::string& out, const Rational& value, int places, char separator = '.');

// Feet and inches with the inches as a decimal: 5' 3.50".
Errc AppendFeetInchesDecimal(std::string& out, const Rational& inches, int places,
                             char separator = '.');

// answer - value, "-0.0013 in\t-0.034 mm": four places of inches, three of millimetres, a "+"
// or "-" for the side (kept when the places round it to zero), no sign when they are equal.
Errc AppendError(std::string& out, const Rational& answer, const Rational& value,
                 char separator = '.');

// answer - value as the first field of AppendError without its unit, "-0.0013": the error of a
// number that is no length.
Errc AppendDifference(std::string& out, const Rational& answer, const Rational& value,
                      char separator = '.');

}  // namespace v4
}  // namespace ondrel::core
