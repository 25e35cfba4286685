// The message box that reports a fault in the input: modal, no icon, one text and OK.
#pragma once

#include <string>

namespace converter {

// `text` is UTF-8. Returns when the user has closed the box.
void ShowMessage(const std::string& text);

}  // namespace converter
