/*
 * Checks a decimal text in two stages: first its form, piece by piece, so that a failure tells
 * which rule broke, then the whole text against ExpectedDecimalText. The text is decoded first,
 * because width counts characters and the separator may take several bytes. The padding comes off
 * next, and the value alone decides whether what remains must be in exponent form or plain.
 */
#include "decimal_check.h"

#include <algorithm>
#include <cstdio>

#include "decimal_expectation.h"
#include "require.h"
#include "utf8_check.h"

namespace ondrel::fuzz {
namespace {

bool IsDigit(char32_t c) {
  return c >= U'0' && c <= U'9';
}

bool AllDigits(std::u32string_view s) {
  return std::all_of(s.begin(), s.end(), IsDigit);
}

// The digits from the first non-zero one to the last non-zero one.
std::size_t SignificantDigits(std::u32string_view digits) {
  // Zeros at both ends do not count: "0012030" has its first non-zero digit at 2 and its last at
  // 5, which makes 4. Zeros alone make 0.
  const std::size_t first = digits.find_first_not_of(U'0');
  if (first == std::u32string::npos) return 0;
  return digits.find_last_not_of(U'0') - first + 1;
}

// The last representable value below 10^18 that the 18-digit rounding keeps below 10^18.
constexpr long double kExponentFrom = 999999999999999999.5L;

}  // namespace

void CheckDecimalText(long double value, std::int32_t width, std::int32_t places,
                      char32_t separator, const std::string& text) {
  const auto about = [&] {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "value %.21Lg (%La), width %d, places %d, text \"", value,
                  value, width, places);
    return buffer + text + "\"";
  };
  bool wellFormed;
  const std::u32string shown = Decode(text, wellFormed);
  FUZZ_REQUIRE(wellFormed, "not UTF-8; " + about());

  const std::size_t blanks = shown.find_first_not_of(U' ');
  FUZZ_REQUIRE(blanks != std::u32string::npos, about());
  const std::u32string_view body = std::u32string_view(shown).substr(blanks);
  // Width is a minimum: a longer body stands uncut and without blanks, and a negative width counts
  // as 0.
  FUZZ_REQUIRE(shown.size() == std::max<std::size_t>(body.size(), width < 0 ? 0 : width),
               "padded to the wrong width; " + about());

  // At 18 digits 999999999999999999.5 is a tie that goes to the even 10^18, so the exponent form
  // starts half a unit early.
  if (value >= kExponentFrom) {
    // One digit, then the separator and the rest of the 18 digits without trailing zeros, E18.
    FUZZ_REQUIRE(body.size() >= 4 && body.substr(body.size() - 3) == U"E18", about());
    const std::u32string_view mantissa = body.substr(0, body.size() - 3);
    FUZZ_REQUIRE(IsDigit(mantissa[0]) && mantissa[0] != U'0', about());
    std::u32string_view rest;
    if (mantissa.size() > 1) {
      // A mantissa of two characters leaves rest empty and fails, since a separator needs a digit
      // after it.
      rest = mantissa.substr(2);
      FUZZ_REQUIRE(
          mantissa[1] == separator && !rest.empty() && AllDigits(rest) && rest.back() != U'0',
          about());
    }
    FUZZ_REQUIRE(1 + rest.size() <= 18, "more than 18 significant digits; " + about());
  } else {
    const std::size_t p = places > 0 ? static_cast<std::size_t>(places) : 0;
    const std::size_t tail = p > 0 ? p + 1 : 0;
    // Leaves at least one whole digit and keeps the subtraction below from wrapping. For "12.50"
    // at 2 places tail is 3, whole "12" and fraction "50".
    FUZZ_REQUIRE(body.size() > tail, about());
    const std::u32string_view whole = body.substr(0, body.size() - tail);
    const std::u32string_view fraction = p > 0 ? body.substr(body.size() - p) : body.substr(0, 0);
    FUZZ_REQUIRE(p == 0 || body[whole.size()] == separator, "places not as asked; " + about());
    FUZZ_REQUIRE(AllDigits(whole) && AllDigits(fraction), "places not as asked; " + about());
    FUZZ_REQUIRE(whole.size() == 1 || whole[0] != U'0', "leading zero; " + about());
    FUZZ_REQUIRE(SignificantDigits(std::u32string(whole) + std::u32string(fraction)) <= 18,
                 "more than 18 significant digits; " + about());
  }
  const std::string expected = ExpectedDecimalText(value, width, places, separator);
  FUZZ_REQUIRE(text == expected, "expected \"" + expected + "\"; " + about());
}

}  // namespace ondrel::fuzz
