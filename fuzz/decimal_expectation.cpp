/*
 * Lets snprintf turn the value into 18 decimal digits and works on those digits alone from there,
 * so no further binary rounding enters. Below 10^18 they become an integer that counts units of
 * the last place, which is rounded and then split into whole and fraction. The length is kept in
 * characters beside the text, because the encoded separator may be several bytes long.
 */
#include "decimal_expectation.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "utf8_check.h"

namespace ondrel::fuzz {
namespace {

using Wide = unsigned __int128;

std::string Text(Wide n) {
  std::string out;
  do {
    out.insert(out.begin(), static_cast<char>('0' + static_cast<int>(n % 10)));
    n /= 10;
  } while (n != 0);
  return out;
}

Wide Number(const std::string& digits) {
  Wide n = 0;
  for (char c : digits) n = n * 10 + static_cast<unsigned>(c - '0');
  return n;
}

Wide Power10(int n) {
  Wide p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

}  // namespace

std::string ExpectedDecimalText(long double value, std::int32_t width, std::int32_t places,
                                char32_t separator) {
  char printed[64];
  std::snprintf(printed, sizeof printed, "%.17Le", value);  // d.ddddddddddddddddde+XX
  // Steps over the radix character at printed[1]. A minus sign would shift every digit, so the
  // value must not be negative.
  std::string digits = std::string(1, printed[0]) + std::string(printed + 2, 17);
  const int exponent = std::atoi(std::strchr(printed, 'e') + 1);
  const std::string mark = Encode(separator);

  std::string body;
  std::size_t length;  // in characters
  if (exponent >= 18) {
    digits.erase(digits.find_last_not_of('0') + 1);
    body = digits.substr(0, 1);
    if (digits.size() > 1) body += mark + digits.substr(1);
    body += "E" + std::to_string(exponent);
    length = digits.size() + (digits.size() > 1 ? 1 : 0) + 1 + std::to_string(exponent).size();
  } else {
    // The digits stand for digits * 10^(exponent - 17); those below 10^-p are rounded away.
    const int p = std::max(places, 0);
    // The count of digits to drop: 2.675 at 2 places gives 17 - 0 - 2 = 15, so "267" stays and the
    // 5 after it makes 268.
    const int below = 17 - exponent - p;
    Wide kept;
    if (below <= 0) {
      kept = Number(digits) * Power10(-below);
    } else if (below > 18) {
      // The first dropped place is still a zero ahead of the digits: 0.007 at 1 place gives 19. At
      // exactly 18 the first digit decides, so 0.07 becomes 0.1.
      kept = 0;
    } else {
      kept = Number(digits.substr(0, 18 - below));
      if (digits[18 - below] >= '5') ++kept;
    }
    // A carry needs no special case: 9.99 at 1 place is kept as 100, which splits into 10 and 0.
    const std::string whole = Text(kept / Power10(p));
    body = whole;
    length = whole.size();
    if (p > 0) {
      std::string fraction = Text(kept % Power10(p));
      // Restores the zeros the remainder lost: 1.05 at 2 places is kept as 105, whose remainder 5
      // must read "05".
      fraction.insert(0, p - fraction.size(), '0');
      body += mark + fraction;
      length += 1 + fraction.size();
    }
  }
  const std::size_t padding =
      width > 0 && length < static_cast<std::size_t>(width) ? width - length : 0;
  return std::string(padding, ' ') + body;
}

}  // namespace ondrel::fuzz
