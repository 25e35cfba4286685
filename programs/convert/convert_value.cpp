/*
 * Reads one value, chooses the answer the options ask for and appends it as a decimal or a
 * fraction, in feet and inches if wanted. A reading fault returns before out is touched, and a
 * TooLarge thrown later is caught here, so out gains a whole answer or nothing.
 */
#include "convert_value.h"

#include "ondrel/core/chooser.h"
#include "ondrel/core/writers.h"

namespace programs::convert {

bool Convert(std::string_view text, const ondrel::core::ConvertOptions& o, std::string& out,
             ondrel::core::ReadError& error) {
  const ondrel::core::Reading reading = ondrel::core::Read(text, o.read);
  if (!reading.ok) {
    error = reading.error;
    return false;
  }
  // out may already hold earlier answers, so a rollback cuts back to this length instead of
  // clearing it.
  const std::size_t start = out.size();
  try {
    const ondrel::core::Rational answer = ondrel::core::Choose(reading.value, o.choice);
    const char sep = o.read.decimal_separator;
    if (o.choice.mode == ondrel::core::Mode::Decimal) {
      const int places = static_cast<int>(o.choice.amount);
      if (o.feet) {
        ondrel::core::AppendFeetInchesDecimal(out, answer, places, sep);
      } else {
        ondrel::core::AppendDecimal(out, answer, places, sep);
      }
    } else if (o.feet) {
      ondrel::core::AppendFeetInches(out, answer);
    } else {
      ondrel::core::AppendFraction(out, answer);
    }
    if (o.error) {
      out += '\t';
      ondrel::core::AppendError(out, answer, reading.value, sep);
    }
  } catch (const ondrel::core::TooLarge& e) {
    // The exception can come after part of the answer was appended, for example before its error
    // columns.
    out.resize(start);
    error = {1, 0, e.what()};
    return false;
  }
  return true;
}

}  // namespace programs::convert
