// The two steps of converting one value that ConvertValue, the converters and Total share: the
// text read (as an expression with `calc`), and the answer written.
#pragma once

#include <string>
#include <string_view>

#include "ondrel/core/convert.h"
#include "ondrel/core/internal/quantity.h"

namespace ondrel::core {
inline namespace v4 {

// The value of `text` and its kind; without `calc` every value read is a length in inches.
// The settings must be ones Validate takes.
ConvertFault ReadValue(std::string_view text, const ConvertSettings& settings, Quantity& value);

// The answer for a value read so, as AppendAnswer writes it.
ConvertFault AnswerOf(const Quantity& value, const ConvertSettings& settings, std::string& out);

// The fields of a CSV record for an answer as ConvertValue writes it: the answer and any error
// columns, each a field of its own; a trailing empty field (a ratio's millimetres) is kept.
void AppendAnswerFields(std::string& out, std::string_view answer, char delimiter);

}  // namespace v4
}  // namespace ondrel::core
