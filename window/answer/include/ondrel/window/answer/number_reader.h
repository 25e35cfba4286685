// The number reader: decimals, fractions and mixed numbers from the input box's text.
#pragma once

#include <string_view>

#include "ondrel/window/answer/message_box.h"
#include "ondrel/window/answer/separators.h"

namespace ondrel::window::answer {

// Reads UTF-8 text into a value that is never negative. On a fault it shows its messages
// (at most two) and returns false, leaving `value` as it was.
bool ReadValue(std::string_view text, long double& value, const Separators& separators,
               const MessageBox& showMessage);

}  // namespace ondrel::window::answer
