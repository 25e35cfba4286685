// The flat sum or difference of values ("12.5 - 3.25 + 7", "86 1/8 - 9' 2\" + 95 mm"): operands
// that begin with a digit or the decimal separator, one or more spaces on each side of every
// "+" or "-", nothing else. It is the expression most lines of --calc hold, added up on machine
// words without the evaluator: plain decimals on a power of ten, other values as the reader reads
// them, on words. Its value is the evaluator's.
#pragma once

#include <string_view>

#include "ondrel/core/notation.h"
#include "plain_answer.h"

namespace ondrel::core {

// True, with the exact value in `value`, when `text` is such a sum and every step of it fits a
// WordValue; false for anything else, which the evaluator reads. `options.unit` must be inches:
// the value is a number of inches, whatever the kinds of its operands, which is the answer
// wherever bare values are in inches and neither feet nor the error are written.
bool ReadPlainSum(std::string_view text, const ReadOptions& options, WordValue& value) noexcept;

}  // namespace ondrel::core
