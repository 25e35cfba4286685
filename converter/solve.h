// The solve action: input text and report settings to the answer text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "converter/invalid_op.h"
#include "converter/message_box.h"
#include "converter/separators.h"

namespace converter {

struct ReportSettings {
  std::int32_t MaxDenom = 0;
  bool Multiples = false;
  bool ShowDecimal = false;
  std::int32_t DecimalPlaces = 0;
};

// The number of decimal digits of n; 0 when n is 0 or negative.
std::int32_t DigitCount(std::int64_t n);

// The answer text; std::nullopt when the reader rejected the text (it has shown its messages).
// Throws EInvalidOp when the value's whole part does not fit a signed 64-bit integer.
std::optional<std::string> Solve(std::string_view input, const ReportSettings& settings,
                                 const Separators& separators, const MessageBox& ShowMessage);

}  // namespace converter
