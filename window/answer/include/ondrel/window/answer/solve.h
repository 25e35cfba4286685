// The solve action: input text and report settings to the answer text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ondrel/window/answer/invalid_op.h"
#include "ondrel/window/answer/message_box.h"
#include "ondrel/window/answer/separators.h"

namespace ondrel::window::answer {

// How an answer is written: as a decimal with DecimalPlaces places, or as a fraction whose
// denominator is at most MaxDenom, or, with Multiples, the nearest multiple of 1/MaxDenom.
struct ReportSettings {
  std::int32_t MaxDenom = 0;
  bool Multiples = false;
  bool ShowDecimal = false;
  std::int32_t DecimalPlaces = 0;
};

// The number of decimal digits of n; 0 when n is 0 or negative.
std::int32_t DigitCount(std::int64_t n);

// The answer text for `input` as the box holds it (the reader trims it); std::nullopt when the
// reader rejected the text, after showing its messages through `showMessage`. Throws EInvalidOp
// when the value's whole part does not fit a signed 64-bit integer.
std::optional<std::string> Solve(std::string_view input, const ReportSettings& settings,
                                 const Separators& separators, const MessageBox& showMessage);

}  // namespace ondrel::window::answer
