// The decimal answer: a value with a fixed number of places and at most 18 significant digits.
#pragma once

#include <cstdint>
#include <string>

namespace window::answer {

// A decimal answer shows at most this many significant digits.
inline constexpr std::int32_t kSignificantDigits = 18;

// Writes `value` as "%*.*f" does under the 18-digit rules: 18 significant digits ties-to-even,
// then the last requested place ties-away, left-padded with blanks to `width`; 10^18 and above
// in exponent form. A negative `places` is written as 0 places without padding.
std::string DecimalText(long double value, std::int32_t width, std::int32_t places,
                        char32_t decimalSeparator);

}  // namespace window::answer
