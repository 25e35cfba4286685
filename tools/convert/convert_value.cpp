/*
 * Reads one value, lets the library choose the answer and writes it as a decimal or a fraction, in
 * feet and inches if asked, with the error columns following a tab.
 */
#include "tools/convert/convert_value.h"

#include "shop/chooser.h"
#include "shop/writers.h"

namespace convert {

bool Convert(std::string_view text, const Options& o, std::string& out, shop::ReadError& error) {
  const shop::Reading reading = shop::Read(text, o.read);
  if (!reading.ok) {
    error = reading.error;
    return false;
  }
  const std::size_t start = out.size();
  try {
    const shop::Rational answer = shop::Choose(reading.value, o.choice);
    const char sep = o.read.decimal_separator;
    if (o.choice.mode == shop::Mode::Decimal) {
      const int places = static_cast<int>(o.choice.amount);
      if (o.feet) {
        shop::AppendFeetInchesDecimal(out, answer, places, sep);
      } else {
        shop::AppendDecimal(out, answer, places, sep);
      }
    } else if (o.feet) {
      shop::AppendFeetInches(out, answer);
    } else {
      shop::AppendFraction(out, answer);
    }
    if (o.error) {
      out += '\t';
      shop::AppendError(out, answer, reading.value, sep);
    }
  } catch (const shop::TooLarge& e) {
    // TooLarge can arrive after part of the answer was appended; cutting back to the old length
    // leaves the caller's earlier text untouched.
    out.resize(start);
    error = {1, 0, e.what()};
    return false;
  }
  return true;
}

}  // namespace convert
