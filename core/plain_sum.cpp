#include "plain_sum.h"

#include <cstdint>

#include "digit_run.h"
#include "ondrel/core/powers_of_ten.h"

namespace ondrel::core {
namespace {

// The plain decimal at `i`: its digits as one mantissa and its places; false when there is
// none or it has more than 18 digits. `i` ends after it.
[[gnu::always_inline]] inline bool ReadNumber(std::string_view text, std::size_t& i, char separator,
                                              std::int64_t& mantissa, int& places) {
  std::uint64_t m = 0;  // wraps past 19 digits, which are refused below
  std::size_t digits = ReadDigitRun(text, i, m);
  places = 0;
  if (i < text.size() && text[i] == separator) {
    const std::size_t placeDigits = ReadDigitRun(text, ++i, m);
    places = static_cast<int>(placeDigits);
    digits += placeDigits;
  }
  if (digits == 0 || digits > 18) return false;
  mantissa = static_cast<std::int64_t>(m);
  return true;
}

}  // namespace

bool ReadPlainSum(std::string_view text, char separator, WordValue& value) noexcept {
  // The sum as a signed numerator over 10^places, below 2^62 in magnitude; a step that would
  // leave 64 bits gives the line to the evaluator.
  constexpr std::int64_t kLimit = std::int64_t{1} << 62;
  std::size_t i = 0;
  std::int64_t sum, term;
  int places, sumPlaces;
  if (!ReadNumber(text, i, separator, sum, sumPlaces)) return false;
  while (i < text.size()) {
    char op;
    if (i + 3 < text.size() && text[i] == ' ' && text[i + 2] == ' ' && text[i + 3] != ' ' &&
        (text[i + 1] == '+' || text[i + 1] == '-')) {
      op = text[i + 1];  // " + ", one blank on each side, as most lines have it
      i += 3;
    } else {
      std::size_t j = i;
      while (j < text.size() && text[j] == ' ') ++j;
      if (j == i || j + 1 >= text.size()) return false;
      op = text[j];
      std::size_t k = ++j;
      while (k < text.size() && text[k] == ' ') ++k;
      if (k == j) return false;
      i = k;
    }
    if (op != '+' && op != '-') return false;
    if (!ReadNumber(text, i, separator, term, places)) return false;
    // Both over the larger power of ten, without a branch on which one it is: the places are
    // as random as the lines.
    const int to = places > sumPlaces ? places : sumPlaces;
    bool overflow =
        __builtin_mul_overflow(sum, static_cast<std::int64_t>(PowerOfTen(to - sumPlaces)), &sum);
    overflow |=
        __builtin_mul_overflow(term, static_cast<std::int64_t>(PowerOfTen(to - places)), &term);
    sumPlaces = to;
    overflow |= __builtin_add_overflow(sum, op == '+' ? term : -term, &sum);
    if (overflow) return false;
  }
  if (sum >= kLimit || sum <= -kLimit) return false;
  const bool negative = sum < 0;
  value = {static_cast<std::uint64_t>(negative ? -sum : sum), PowerOfTen(sumPlaces), negative};
  return true;
}

}  // namespace ondrel::core
