// The decimal answer: a value with a fixed number of places and at most 18 significant digits.
#pragma once

#include <cstdint>
#include <string>

namespace ondrel::window::answer {

// A decimal answer shows at most this many significant digits.
inline constexpr std::int32_t kSignificantDigits = 18;

// A finite value rounded once, exactly, to 18 significant digits with ties to even, as the C
// library's "%.17Le" rounds it: |value| = Digits * 10^(Exponent - 17) with
// 10^17 <= Digits < 10^18, or Digits 0 and Exponent 0 for zero. Negative for a set sign bit,
// -0 included.
struct SignificantDigits {
  bool Negative = false;
  std::uint64_t Digits = 0;
  std::int32_t Exponent = 0;
  friend bool operator==(const SignificantDigits&, const SignificantDigits&) = default;
};
SignificantDigits RoundToSignificantDigits(long double value);

// Writes `value` as "%*.*f" does under the 18-digit rules: 18 significant digits ties-to-even,
// then the last requested place ties-away, left-padded with blanks to `width`; 10^18 and above
// in exponent form. A negative `places` is written as 0 places without padding.
std::string DecimalText(long double value, std::int32_t width, std::int32_t places,
                        char32_t decimalSeparator);

}  // namespace ondrel::window::answer
