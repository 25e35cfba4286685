#include "ondrel/window/answer/decimal_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "ondrel/core/utf8.h"

namespace ondrel::window::answer {
namespace {

constexpr std::uint64_t PowerOfTen(int n) {
  std::uint64_t power = 1;
  for (int i = 0; i < n; ++i) power *= 10;
  return power;
}

// The decimal digits of n, none for 0.
int DigitLength(std::uint64_t n) {
  int length = 0;
  for (; n != 0; n /= 10) ++length;
  return length;
}

// The text's blanks and sign; `characters` counts the text that follows them.
void StartText(std::string& text, std::int64_t characters, std::int32_t width, bool negative,
               std::size_t capacity) {
  const std::int64_t withSign = characters + (negative ? 1 : 0);
  const auto blanks = static_cast<std::size_t>(width > withSign ? width - withSign : 0);
  text.reserve(blanks + capacity + 1);
  text.append(blanks, ' ');
  if (negative) text.push_back('-');
}

// 10^18 and above: the first digit, the separator and the further digits without trailing
// zeros, then "E" and the exponent.
std::string ExponentText(const SignificantDigits& s, std::int32_t width, char32_t separator) {
  char digits[kSignificantDigits];
  std::to_chars(digits, digits + sizeof digits, s.Digits);  // 18 digits from 10^17 up
  int last = kSignificantDigits - 1;
  while (last > 0 && digits[last] == '0') --last;
  char exponent[16] = {'E'};
  const char* exponentEnd = std::to_chars(exponent + 1, exponent + sizeof exponent, s.Exponent).ptr;
  const auto exponentLength = static_cast<std::int64_t>(exponentEnd - exponent);
  std::string text;
  StartText(text, 1 + (last > 0 ? 1 + last : 0) + exponentLength, width, s.Negative,
            static_cast<std::size_t>(1 + 4 + last + exponentLength));
  text.push_back(digits[0]);
  if (last > 0) {
    core::AppendUtf8(text, separator);
    text.append(digits + 1, static_cast<std::size_t>(last));
  }
  text.append(exponent, static_cast<std::size_t>(exponentLength));
  return text;
}

// The 18 digits written to `places` places; where the places end before the 18th digit, that
// digit string is rounded again at the last place, ties away from zero.
std::string FixedText(const SignificantDigits& s, std::int32_t width, std::int32_t places,
                      char32_t separator) {
  // The digits to write are those of `kept`, then `zeros` zeros, then the places: the number
  // written is kept * 10^zeros * 10^-places.
  const std::int64_t lastSignificantPower = std::int64_t{s.Exponent} - (kSignificantDigits - 1);
  const std::int64_t lastPlacePower = -std::int64_t{places};
  std::uint64_t kept = s.Digits;
  std::int64_t zeros = 0;
  if (lastPlacePower > lastSignificantPower) {
    const std::int64_t dropped = lastPlacePower - lastSignificantPower;
    if (dropped > kSignificantDigits) {
      kept = 0;  // the first dropped digit lies above the 18 and is a zero
    } else {
      const std::uint64_t below = PowerOfTen(static_cast<int>(dropped) - 1);
      const bool up = s.Digits / below % 10 >= 5;
      kept = s.Digits / below / 10 + (up ? 1 : 0);
    }
  } else {
    zeros = lastSignificantPower - lastPlacePower;
  }
  // Powers from max(exponent, 0) down to -places, and one more where 9.6 with no places
  // carries into a further digit.
  const std::int64_t top = s.Exponent > 0 ? s.Exponent : 0;
  const int keptLength = DigitLength(kept);
  const std::int64_t digitCount = std::max(top + places + 1, keptLength + zeros);
  const std::int64_t wholeDigits = digitCount - places;

  // Leading zeros, the kept digits and the zeros after them, in one buffer as long as it is.
  char shortDigits[64];
  std::string longDigits;
  char* digits = shortDigits;
  if (digitCount > static_cast<std::int64_t>(sizeof shortDigits)) {
    longDigits.assign(static_cast<std::size_t>(digitCount), '0');
    digits = longDigits.data();
  } else {
    std::memset(shortDigits, '0', sizeof shortDigits);
  }
  if (kept != 0) {
    std::to_chars(digits + (digitCount - zeros - keptLength), digits + digitCount, kept);
  }

  std::string text;
  StartText(text, digitCount + (places > 0 ? 1 : 0), width, s.Negative,
            static_cast<std::size_t>(digitCount + 4));
  text.append(digits, static_cast<std::size_t>(wholeDigits));
  if (places > 0) {
    core::AppendUtf8(text, separator);
    text.append(digits + wholeDigits, static_cast<std::size_t>(places));
  }
  return text;
}

}  // namespace

std::string DecimalText(long double value, std::int32_t width, std::int32_t places,
                        char32_t decimalSeparator) {
  if (!std::isfinite(value)) return std::isnan(value) ? "NAN" : (value < 0 ? "-INF" : "INF");
  const SignificantDigits s = RoundToSignificantDigits(value);
  // Whole parts of 19 digits come with a place count of -1 and still fill their width.
  if (s.Exponent >= kSignificantDigits) return ExponentText(s, width, decimalSeparator);
  // A negative place count, typed into the places box, writes as none and pads nothing.
  if (places < 0) return FixedText(s, 0, 0, decimalSeparator);
  return FixedText(s, width, places, decimalSeparator);
}

}  // namespace ondrel::window::answer
