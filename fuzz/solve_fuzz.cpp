// Fuzzes the whole solve: arbitrary bytes as the input text, arbitrary separators and settings.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "decimal_check.h"
#include "fraction_check.h"
#include "ondrel/window/answer/number_reader.h"
#include "ondrel/window/answer/solve.h"
#include "reader_check.h"
#include "require.h"
#include "window_input.h"

namespace {

// A value no read can produce, so a rejected read that wrote anything shows.
constexpr long double kUntouched = -1234.5L;

ondrel::window::answer::Separators SeparatorsOf(
    const ondrel::fuzz::Header<ondrel::fuzz::kSolveHeader>& h) {
  // The high four bits choose: 0 to 7 take a table row, 8 to 15 the raw code points. Byte 0x23
  // gives row 2, decimal ',' and thousands ' ', and its low bits set both Multiples and
  // ShowDecimal.
  const std::size_t choice = h.Byte(0) >> 4;
  if (choice < ondrel::fuzz::kLocaleSeparators.size())
    return ondrel::fuzz::kLocaleSeparators[choice];
  return {ondrel::fuzz::ScalarValue(h.Uint(9, 3)), ondrel::fuzz::ScalarValue(h.Uint(12, 3))};
}

// Counts by writing the number out, as a second opinion on DigitCount: 1234 gives 4, while 0 gives
// 0, not 1.
std::int32_t CountDigits(std::int64_t n) {
  return n > 0 ? static_cast<std::int32_t>(std::to_string(n).size()) : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ondrel::fuzz::Header<ondrel::fuzz::kSolveHeader> h(data, size);
  const std::string_view text = ondrel::fuzz::Rest<ondrel::fuzz::kSolveHeader>(data, size);
  const ondrel::window::answer::Separators separators = SeparatorsOf(h);
  ondrel::window::answer::ReportSettings settings;
  settings.Multiples = h.Byte(0) & 1;
  settings.ShowDecimal = h.Byte(0) & 2;
  // Both numbers are taken unclamped, so zero, negative and huge settings reach Solve as well.
  settings.MaxDenom = h.Int32(1);
  settings.DecimalPlaces = h.Int32(5);

  std::vector<std::string> readMessages;
  long double value = kUntouched;
  bool accepted;
  {
    // The watch clears the flags when built, so Check must follow the call directly, before other
    // arithmetic can raise one.
    const ondrel::fuzz::FpFaultWatch watch;
    accepted = ondrel::window::answer::ReadValue(
        text, value, separators, [&](const std::string& m) { readMessages.push_back(m); });
    watch.Check("ReadValue");
  }
  ondrel::fuzz::CheckRead(text, separators, accepted, kUntouched, value, readMessages);

  std::vector<std::string> solveMessages;
  std::optional<std::string> answer;
  bool invalidOp = false;
  {
    const ondrel::fuzz::FpFaultWatch watch;
    // Caught inside the watch's scope, so the flags are checked even when Solve throws.
    try {
      answer = ondrel::window::answer::Solve(
          text, settings, separators, [&](const std::string& m) { solveMessages.push_back(m); });
    } catch (const ondrel::window::answer::EInvalidOp&) {
      invalidOp = true;
    }
    watch.Check("Solve");
  }
  // Solve must give the same messages in the same order, which lets the outcome of ReadValue stand
  // for both below.
  FUZZ_REQUIRE(solveMessages == readMessages, "the solve read differently from ReadValue");
  if (!accepted) {
    FUZZ_REQUIRE(!answer && !invalidOp, "an answer to a rejected text");
    return 0;
  }
  // The bound is 2^63, the first value whose whole part exceeds a signed 64-bit integer; returning
  // early for larger ones keeps the cast to int64_t below defined.
  const bool fits = value < 0x1p63L;
  FUZZ_REQUIRE(invalidOp == !fits, "EInvalidOp exactly when the whole part does not fit");
  if (!fits) return 0;
  FUZZ_REQUIRE(answer.has_value(), "no answer to an accepted text");

  if (settings.ShowDecimal) {
    const auto whole = static_cast<std::int64_t>(value);
    const std::int32_t digits = ondrel::window::answer::DigitCount(whole);
    FUZZ_REQUIRE(digits == CountDigits(whole), "DigitCount of " + std::to_string(whole));
    // Summed in 64 bits because DecimalPlaces may be near the 32-bit maximum.
    const std::int64_t sum = std::int64_t{settings.DecimalPlaces} + digits;
    // Whole digits and places together are held to 18: for 1234.5 with 20 places, digits is 4, the
    // sum 24, so places becomes 14 and the width passed on is 19. A negative DecimalPlaces passes
    // through unchanged.
    const std::int32_t places = sum <= 18 ? settings.DecimalPlaces : 18 - digits;
    ondrel::fuzz::CheckDecimalText(value, digits + places + 1, places, separators.Decimal, *answer);
  } else {
    ondrel::fuzz::CheckFractionText(settings.MaxDenom, settings.Multiples, value, *answer);
  }
  return 0;
}
