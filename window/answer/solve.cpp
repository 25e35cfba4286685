#include "ondrel/window/answer/solve.h"

#include "ondrel/window/answer/decimal_text.h"
#include "ondrel/window/answer/extended_fields.h"
#include "ondrel/window/answer/fraction_writer.h"
#include "ondrel/window/answer/number_reader.h"

namespace ondrel::window::answer {

std::int32_t DigitCount(std::int64_t n) {
  std::int32_t count = 0;
  while (n > 0) {
    n /= 10;
    ++count;
  }
  return count;
}

std::optional<std::string> Solve(std::string_view input, const ReportSettings& settings,
                                 const Separators& separators, const MessageBox& showMessage) {
  long double value = 0.0L;
  if (!ReadValue(input, value, separators, showMessage)) return std::nullopt;
  if (!TruncationFitsInt64(value)) throw EInvalidOp();
  const std::int32_t digits = DigitCount(TruncatedInt64(value));
  // A true sum: a huge place count must not wrap around into a small one.
  const std::int32_t places = std::int64_t{settings.DecimalPlaces} + digits <= kSignificantDigits
                                  ? settings.DecimalPlaces
                                  : kSignificantDigits - digits;
  if (settings.ShowDecimal) {
    // At most 19 + 18 + 1, and at least INT32_MIN + 1 for the lowest place count.
    const auto width = static_cast<std::int32_t>(static_cast<std::int64_t>(digits) + places + 1);
    return DecimalText(value, width, places, separators.Decimal);
  }
  return ValueToFraction(settings.MaxDenom, settings.Multiples, value);
}

}  // namespace ondrel::window::answer
