#include "converter/solve.h"

#include "converter/decimal_text.h"
#include "converter/fraction_writer.h"
#include "converter/number_reader.h"

namespace converter {
namespace {

// A decimal answer shows at most this many significant digits.
constexpr std::int64_t kMaxDigits = 18;

std::string_view TrimBlanksAndControls(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32) text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32) text.remove_suffix(1);
  return text;
}

}  // namespace

std::int32_t DigitCount(std::int64_t n) {
  std::int32_t count = 0;
  while (n > 0) {
    n /= 10;
    ++count;
  }
  return count;
}

std::optional<std::string> Solve(std::string_view input, const ReportSettings& settings,
                                 const Separators& separators, const MessageBox& ShowMessage) {
  long double value = 0.0L;
  if (!ReadValue(TrimBlanksAndControls(input), value, separators, ShowMessage)) {
    return std::nullopt;
  }
  if (!TruncationFitsInt64(value)) throw EInvalidOp();
  const std::int32_t digits = DigitCount(static_cast<std::int64_t>(value));
  // A true sum: a huge place count must not wrap around into a small one.
  const std::int32_t places =
      static_cast<std::int64_t>(settings.DecimalPlaces) + digits <= kMaxDigits
          ? settings.DecimalPlaces
          : static_cast<std::int32_t>(kMaxDigits - digits);
  if (settings.ShowDecimal) {
    // At most 19 + 18 + 1, and at least INT32_MIN + 1 for the lowest place count.
    const auto width = static_cast<std::int32_t>(static_cast<std::int64_t>(digits) + places + 1);
    return DecimalText(value, width, places, separators.Decimal);
  }
  return ValueToFraction(settings.MaxDenom, settings.Multiples, value);
}

}  // namespace converter
