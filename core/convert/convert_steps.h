// The two steps of converting one value that ConvertValue and Total share: the text read (as an
// expression with `calc`), and the answer written.
#pragma once

#include <string_view>

#include "ondrel/core/convert.h"
#include "ondrel/core/expression.h"

namespace ondrel::core {

// The value of `text` and its kind; without `calc` every value read is a length in inches.
ConvertFault ReadValue(std::string_view text, const ConvertSettings& settings, Rational& value,
                       Kind& kind);

}  // namespace ondrel::core
