// Fuzzes the fraction writer in both modes and the decimal text on every value the reader can
// produce, with arbitrary limits, step denominators and place counts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "decimal_check.h"
#include "fraction_check.h"
#include "ondrel/window/answer/decimal_text.h"
#include "ondrel/window/answer/fraction_writer.h"
#include "ondrel/window/answer/solve.h"
#include "require.h"
#include "window_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ondrel::fuzz::Header<ondrel::fuzz::kValueHeader> h(data, size);
  // The fields lie end to end: the value in bytes 0 to 9, three integers at 10, 14 and 18, and the
  // separator's index at 22.
  const long double value =
      ondrel::fuzz::ValueFromBits(h.Uint64(0), static_cast<std::uint16_t>(h.Uint(8, 2)));
  const std::int32_t limit = h.Int32(10);
  const std::int32_t step = h.Int32(14);
  const std::int32_t decimalPlaces = h.Int32(18);
  const char32_t separator =
      ondrel::fuzz::kLocaleSeparators[h.Byte(22) % ondrel::fuzz::kLocaleSeparators.size()].Decimal;

  std::string limitText, stepText, decimalText;
  const auto whole = static_cast<std::int64_t>(value);
  const std::int32_t digits = ondrel::window::answer::DigitCount(whole);
  // Holds whole digits and places together to 18: with 3 digits, 20 places become 15. The sum is
  // taken in 64 bits because decimalPlaces may be near the top of its range; a negative count
  // passes unchanged.
  const std::int32_t places =
      std::int64_t{decimalPlaces} + digits <= 18 ? decimalPlaces : 18 - digits;
  // The extra 1 is the separator's place, and it is counted even when no places are shown, so the
  // text then needs a blank in front.
  const std::int32_t width = digits + places + 1;
  {
    // Each call gets a watch in its own block, so that a report names that call and the long
    // double arithmetic of the checks below stays outside.
    const ondrel::fuzz::FpFaultWatch watch;
    limitText = ondrel::window::answer::ValueToFraction(limit, false, value);
    watch.Check("ValueToFraction in limit mode");
  }
  {
    const ondrel::fuzz::FpFaultWatch watch;
    stepText = ondrel::window::answer::ValueToFraction(step, true, value);
    watch.Check("ValueToFraction in multiples mode");
  }
  {
    const ondrel::fuzz::FpFaultWatch watch;
    decimalText = ondrel::window::answer::DecimalText(value, width, places, separator);
    watch.Check("DecimalText");
  }
  ondrel::fuzz::CheckFractionText(limit, false, value, limitText);
  // For a step below 1 this asks only that the text is not empty.
  ondrel::fuzz::CheckFractionText(step, true, value, stepText);
  ondrel::fuzz::CheckDecimalText(value, width, places, separator, decimalText);
  return 0;
}
