#include "plain_sum.h"

#include <cstdint>

#include "ondrel/core/internal/digit_run.h"
#include "ondrel/core/internal/quantity.h"
#include "ondrel/core/internal/reader_words.h"
#include "ondrel/core/powers_of_ten.h"

namespace ondrel::core {
namespace {

// What follows an operand that ends at `i`: the end, after any spaces (`j` there), or an
// operator with spaces on both sides (`j` at it); neither is Follow::Other. Where a plain decimal
// is followed by one of the first two the reader too would end it there.
enum class Follow { End, Operator, Other };
Follow FollowsOperand(std::string_view text, std::size_t i, std::size_t& j) {
  if (i + 2 < text.size() && text[i] == ' ' && text[i + 2] == ' ' &&
      (text[i + 1] == '+' || text[i + 1] == '-')) {
    j = i + 1;  // " + ", one blank on each side, as most lines have it
    return Follow::Operator;
  }
  for (j = i; j < text.size() && text[j] == ' ';) ++j;
  if (j == text.size()) return Follow::End;
  const bool op =
      j > i && (text[j] == '+' || text[j] == '-') && j + 1 < text.size() && text[j + 1] == ' ';
  return op ? Follow::Operator : Follow::Other;
}

}  // namespace

bool ReadPlainSum(std::string_view text, const ReadOptions& options, WordValue& value) noexcept {
  if (options.unit != Unit::Inch) return false;
  const char separator = options.decimal_separator;
  // While every operand is a plain decimal the sum is a signed numerator over 10^sumPlaces: no
  // division at all. From the first other operand on it is a fraction on words; a step that
  // would leave them gives the line to the evaluator.
  constexpr std::int64_t kLimit = std::int64_t{1} << 62;
  bool decimal = true;
  std::int64_t sum = 0;
  int sumPlaces = 0;
  SmallValue fraction;
  char op = '+';
  std::size_t i = 0;
  for (;;) {
    const std::size_t start = i;
    std::uint64_t mantissa;
    int places;
    std::size_t j;
    Follow follow = Follow::Other;
    const bool plain = ReadPlainNumber(text, i, separator, mantissa, places) &&
                       (follow = FollowsOperand(text, i, j)) != Follow::Other;
    std::int64_t term = static_cast<std::int64_t>(mantissa);  // below 10^18
    if (decimal && plain) {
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
    } else {
      SmallValue operand;
      if (plain) {
        operand = {mantissa, PowerOfTen(places), false};
      } else {
        // A mixed number, feet and inches, a unit: the reader's, from where the operand began.
        if (start >= text.size() ||
            (static_cast<unsigned>(text[start] - '0') > 9 && text[start] != separator)) {
          return false;
        }
        WordRead read;
        if (!ReadPrefixOnWords(text.substr(start), options, read)) return false;
        operand = {read.numerator, read.denominator, false};
        follow = FollowsOperand(text, start + read.length, j);
      }
      if (decimal) {
        if (sum >= kLimit || sum <= -kLimit) return false;
        fraction = {static_cast<std::uint64_t>(sum < 0 ? -sum : sum), PowerOfTen(sumPlaces),
                    sum < 0};
        decimal = false;
      }
      if (!SmallApply(op == '+' ? Operator::Plus : Operator::Minus, fraction, operand)) {
        return false;
      }
    }
    if (follow == Follow::End) break;
    if (follow == Follow::Other) return false;
    op = text[j];
    for (i = j + 1; i < text.size() && text[i] == ' ';) ++i;
  }
  if (!decimal) {
    value = {fraction.numerator, fraction.denominator, fraction.negative};
    return true;
  }
  if (sum >= kLimit || sum <= -kLimit) return false;
  const bool negative = sum < 0;
  value = {static_cast<std::uint64_t>(negative ? -sum : sum), PowerOfTen(sumPlaces), negative};
  return true;
}

}  // namespace ondrel::core
