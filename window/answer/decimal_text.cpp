#include "ondrel/window/answer/decimal_text.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "ondrel/core/utf8.h"

namespace window::answer {
namespace {

// The value rounded once, exactly, to 18 significant digits with ties to even:
// value = digits[0].digits[1..17] x 10^exponent (all zeros and exponent 0 for zero).
struct Significand {
  bool negative = false;
  int digits[kSignificantDigits] = {};
  int exponent = 0;

  // The digit that stands for 10^power, zero where the 18 digits do not reach.
  int DigitAt(long long power) const {
    const long long index = exponent - power;
    return index >= 0 && index < kSignificantDigits ? digits[index] : 0;
  }
};

// The C library's conversion is exact and rounds in the current mode, to nearest with ties to
// even: exactly the first of the two roundings.
Significand RoundToSignificantDigits(long double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*Le", kSignificantDigits - 1, value);
  Significand s;
  const char* p = buffer;
  if (*p == '-') {
    s.negative = true;
    ++p;
  }
  int count = 0;
  for (; *p != 'e' && *p != '\0'; ++p) {
    if (*p >= '0' && *p <= '9' && count < kSignificantDigits) s.digits[count++] = *p - '0';
  }
  if (*p == 'e') s.exponent = std::atoi(p + 1);
  return s;
}

std::string Padded(std::string text, std::int64_t characters, std::int32_t width) {
  if (width > characters) text.insert(0, static_cast<std::size_t>(width - characters), ' ');
  return text;
}

// 10^18 and above: the first digit, the separator and the further digits without trailing
// zeros, then "E" and the exponent.
std::string ExponentText(const Significand& s, std::int32_t width, char32_t separator) {
  std::string text = s.negative ? "-" : "";
  std::int64_t characters = text.size();
  text.push_back(static_cast<char>('0' + s.digits[0]));
  ++characters;
  int last = kSignificantDigits - 1;
  while (last > 0 && s.digits[last] == 0) --last;
  if (last > 0) {
    ondrel::core::AppendUtf8(text, separator);
    ++characters;
    for (int i = 1; i <= last; ++i) text.push_back(static_cast<char>('0' + s.digits[i]));
    characters += last;
  }
  std::string exponent = "E";
  exponent += std::to_string(s.exponent);
  text += exponent;
  characters += exponent.size();
  return Padded(std::move(text), characters, width);
}

// The 18 digits written to `places` places; where the places end before the 18th digit, that
// digit string is rounded again at the last place, ties away from zero.
std::string FixedText(const Significand& s, std::int32_t width, std::int32_t places,
                      char32_t separator) {
  const long long top = s.exponent > 0 ? s.exponent : 0;
  std::vector<int> digits;  // powers top down to -places
  digits.reserve(static_cast<std::size_t>(top + places + 2));
  for (long long power = top; power >= -static_cast<long long>(places); --power) {
    digits.push_back(s.DigitAt(power));
  }
  const long long lastSignificantPower =
      static_cast<long long>(s.exponent) - (kSignificantDigits - 1);
  const long long lastPlacePower = -static_cast<long long>(places);
  if (lastPlacePower > lastSignificantPower && s.DigitAt(lastPlacePower - 1) >= 5) {
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == 9) digits[--i] = 0;
    if (i > 0) {
      ++digits[i - 1];
    } else {
      digits.insert(digits.begin(), 1);  // 9.6 with no places carries into a further digit
    }
  }
  const std::size_t wholeDigits = digits.size() - static_cast<std::size_t>(places);
  std::string text = s.negative ? "-" : "";
  std::int64_t characters = text.size() + digits.size();
  for (std::size_t i = 0; i < wholeDigits; ++i) text.push_back(static_cast<char>('0' + digits[i]));
  if (places > 0) {
    ondrel::core::AppendUtf8(text, separator);
    ++characters;
    for (std::size_t i = wholeDigits; i < digits.size(); ++i) {
      text.push_back(static_cast<char>('0' + digits[i]));
    }
  }
  return Padded(std::move(text), characters, width);
}

}  // namespace

std::string DecimalText(long double value, std::int32_t width, std::int32_t places,
                        char32_t decimalSeparator) {
  if (!std::isfinite(value)) return std::isnan(value) ? "NAN" : (value < 0 ? "-INF" : "INF");
  const Significand s = RoundToSignificantDigits(value);
  // Whole parts of 19 digits come with a place count of -1 and still fill their width.
  if (s.exponent >= kSignificantDigits) return ExponentText(s, width, decimalSeparator);
  // A negative place count, typed into the places box, writes as none and pads nothing.
  if (places < 0) return FixedText(s, 0, 0, decimalSeparator);
  return FixedText(s, width, places, decimalSeparator);
}

}  // namespace window::answer
