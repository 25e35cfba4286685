// The help text of the main window's memo, as its lines stand before they are reflowed.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace ondrel::window {

// The blanks at line ends and inside lines are part of the text.
inline constexpr std::array<std::string_view, 20> kHelpLines = {
    "Version 3 of Ondrel enhances the ",
    "previous version  by accepting  input in ",
    "decimal or fractional format and displaying ",
    "output in either format.  It was written as a ",
    "test bed for routines which will be ",
    "incorporated  in programs which need   ",
    "\"carpenter arithemtic\".  Woodworking ",
    "dimensions, at least in USA and UK are ",
    "normally given in feet plus  inches and ",
    "fractions of inches, typically no finer than ",
    "1/32\". ",
    "",
    "Version 2 used the TInteger large integer ",
    "class to exactly represent the digits in a  cycle ",
    "of the repeating decimal for any rational ",
    "number.   For version 3, that ability was ",
    "removed on the basis that 18 digits is enough ",
    "for practical purposes.",
    "",
    " ",
};

// The lines joined by CR LF.
inline std::string HelpText() {
  std::string text;
  for (std::size_t i = 0; i < kHelpLines.size(); ++i) {
    if (i > 0) text += "\r\n";
    text += kHelpLines[i];
  }
  return text;
}

}  // namespace ondrel::window
