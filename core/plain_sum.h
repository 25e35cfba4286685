// The sum or difference of plain decimals ("12.5 - 3.25 + 7", each at most 18 digits, no sign,
// no unit, one or more spaces on each side of every "+" or "-"): the expression most lines of
// --calc hold, added up on machine words without the evaluator. Its value is the evaluator's.
#pragma once

#include <string_view>

#include "plain_answer.h"

namespace ondrel::core {

// True, with the exact value in `value`, when `text` is such a sum and its value fits a
// WordValue; false for anything else, which the evaluator reads.
bool ReadPlainSum(std::string_view text, char separator, WordValue& value) noexcept;

}  // namespace ondrel::core
