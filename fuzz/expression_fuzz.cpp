// Fuzzes the expression evaluator on arbitrary bytes with the reader's checks: a fault stands
// inside the text with a message, nothing is skipped (a character of no notation put anywhere
// is reported at or before its place), and every answer is written or refused cleanly. And
// what must hold of an expression that is read: "(e)", "e + 0", "e x 1" and "0 + e" are e, of
// the same kind, and a plain value reads as the reader reads it. And every way into the
// converter (a value, a line, a CSV field, a total of one, the value held on BigNatural) gives
// one answer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "convert_steps.h"
#include "ondrel/core/convert.h"
#include "ondrel/core/csv.h"
#include "ondrel/core/expression.h"
#include "ondrel/core/internal/rational_arithmetic.h"
#include "ondrel/core/notation.h"
#include "ondrel/core/total.h"
#include "require.h"

namespace {

using ondrel::core::ExpressionResult;

// flags (1), insertion point (2), then the text.
constexpr std::size_t kExpressionHeader = 3;

std::string Show(const ExpressionResult& r) {
  if (!r) return std::to_string(r.column) + ": " + ondrel::core::Message(r.ec, r.character);
  return std::string(r.value.negative ? "-" : "") + r.value.numerator.ToDecimal() + "/" +
         r.value.denominator.ToDecimal() + " kind " + std::to_string(static_cast<int>(r.kind));
}

void CheckFault(std::string_view text, const ExpressionResult& r) {
  const auto offset = static_cast<std::size_t>(r.ptr - text.data());
  FUZZ_REQUIRE(r.ptr >= text.data() && offset <= text.size() && r.column >= 1 &&
                   static_cast<std::size_t>(r.column) <= text.size() + 1 &&
                   !ondrel::core::Message(r.ec, r.character).empty(),
               "a fault outside the text: " + Show(r));
}

// `wrapped` must give the same value and kind as `r`.
void CheckSame(const ExpressionResult& r, const std::string& wrapped,
               const ondrel::core::ReadOptions& options) {
  const ExpressionResult again = ondrel::core::Evaluate(wrapped, options);
  FUZZ_REQUIRE(again && again.value == r.value && again.kind == r.kind,
               wrapped + " gives " + Show(again) + ", not " + Show(r));
}

// The answer fields of a CSV record for an answer of ConvertValue's.
std::string CsvFields(std::string_view answer) {
  std::string out;
  ondrel::core::AppendAnswerFields(out, answer, ',');
  return out;
}

// `text` as a line, a CSV field, a total of one and on BigNatural, against ConvertValue's `out`
// and `fault`.
void CheckOnePath(std::string_view text, const ondrel::core::ConvertSettings& s,
                  const std::string& out, const ondrel::core::ConvertFault& fault) {
  // A line break would make two lines, and a byte-order mark is dropped from a file's start.
  if (text.find_first_of("\r\n") != std::string_view::npos || text.starts_with("\xEF\xBB\xBF")) {
    return;
  }
  const std::string t(text);
  ondrel::core::ConvertFault seen;
  const auto keep = [&](std::int64_t, const ondrel::core::ConvertFault& f) { seen = f; };
  std::string lines;
  ondrel::core::LineConverter line(s, false, keep);
  line.Feed(t + "\n", lines);
  line.Finish(lines);
  FUZZ_REQUIRE(lines == out + "\n" && seen.ec == fault.ec && seen.column == fault.column,
               "a line answered otherwise: " + lines);
  seen = {};
  std::string field, records;
  ondrel::core::AppendCsvField(field, t);
  ondrel::core::CsvConverter csv(s, 1, false, keep);
  csv.Feed(field + "\n", records);
  csv.Finish(records);
  FUZZ_REQUIRE(seen.ec == fault.ec, "a CSV field faulted otherwise: " + records);
  if (!fault && !t.empty()) {  // a blank field has an empty answer, and empty error fields
    const std::string answer = out.empty() && s.error ? ",," : CsvFields(out);
    FUZZ_REQUIRE(records == field + "," + answer + "\n",
                 "a CSV field answered otherwise: " + records);
  }
  // A total faults as the value does when it reads it, and otherwise when it answers: a value
  // too wide for the answer's arithmetic is added, and its total refused.
  ondrel::core::Total total(s);
  if (const ondrel::core::ConvertFault added = total.Add(t)) {
    FUZZ_REQUIRE(added.ec == fault.ec, "a total faulted otherwise");
  } else if (fault || !out.empty()) {
    std::string sum;
    const ondrel::core::ConvertFault answered = total.AppendAnswer(sum);
    FUZZ_REQUIRE(answered.ec == fault.ec && (fault || sum == out),
                 "a total of one answered otherwise: " + sum);
  }
  ondrel::core::Quantity wide;
  if (!fault && !ondrel::core::ReadValue(t, s, wide)) {
    wide.value.Widen();
    std::string onWide;
    const ondrel::core::ConvertFault wideFault = ondrel::core::AnswerOf(wide, s, onWide);
    FUZZ_REQUIRE(!wideFault && onWide == out, "answered otherwise on BigNatural: " + onWide);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::uint8_t flags = size > 0 ? data[0] : 0;
  const std::size_t insertAt = size > 2 ? (std::size_t{data[1]} | std::size_t{data[2]} << 8) : 0;
  const std::string_view text =
      size > kExpressionHeader
          ? std::string_view(reinterpret_cast<const char*>(data) + kExpressionHeader,
                             size - kExpressionHeader)
          : std::string_view();
  ondrel::core::ReadOptions options;
  options.decimal_separator = flags & 1 ? ',' : '.';
  options.unit = static_cast<ondrel::core::Unit>((flags >> 1) % 5);

  const ExpressionResult r = ondrel::core::Evaluate(text, options);
  // Whatever the text, the answer is written or refused with a fault inside the text.
  ondrel::core::ConvertSettings settings;
  settings.read = options;
  settings.calc = true;
  settings.error = flags & 0x10;
  settings.feet = flags & 0x20;
  // The modes and roundings in turn, so that each of the machine-word answers is held to the
  // exact path's bytes below.
  const ondrel::core::Choice choices[] = {
      {},
      {ondrel::core::Mode::Step, 1, 16, 3, ondrel::core::Rounding::Down},
      {ondrel::core::Mode::Decimal, 1, 1, 3, ondrel::core::Rounding::Up},
      {ondrel::core::Mode::Limit, 64, 16, 3, ondrel::core::Rounding::Up},
  };
  settings.choice = choices[(flags >> 6) & 3];
  std::string out;
  const ondrel::core::ConvertFault fault = ondrel::core::ConvertValue(text, settings, out);
  CheckOnePath(text, settings, out, fault);
  {  // and read as one value, without arithmetic
    ondrel::core::ConvertSettings value = settings;
    value.calc = false;
    std::string alone;
    CheckOnePath(text, value, alone, ondrel::core::ConvertValue(text, value, alone));
  }
  if (!r) {
    CheckFault(text, r);
    // A blank text is no value and has an empty answer; everything else faults as Evaluate does.
    if (ondrel::core::IsBlankText(text)) {
      FUZZ_REQUIRE(!fault && out.empty(), "a blank text answered or refused: " + Show(r));
    } else {
      FUZZ_REQUIRE(fault && fault.ec == r.ec && fault.column == r.column,
                   "ConvertValue reports another fault than Evaluate: " + Show(r));
    }
    return 0;
  }
  FUZZ_REQUIRE(r.ptr == text.data() + text.size(), "a result that stops short: " + Show(r));
  FUZZ_REQUIRE(!fault || fault.ec == ondrel::core::Errc::TooLarge,
               "a result answered with a fault other than too large: " + Show(r));
  std::string exact;
  const ondrel::core::ConvertFault exactFault =
      ondrel::core::AppendAnswer(r.value, r.kind, settings, exact);
  FUZZ_REQUIRE(exactFault.ec == fault.ec && exact == out,
               "an answer other than the exact path's: " + out + " against " + exact);

  const std::string e(text);
  const ExpressionResult nested = ondrel::core::Evaluate("(" + e + ")", options);
  if (nested.ec != ondrel::core::Errc::NestingTooDeep) CheckSame(r, "(" + e + ")", options);
  CheckSame(r, e + " + 0", options);
  CheckSame(r, "0 + " + e, options);
  CheckSame(r, e + " x 1", options);

  // A value the reader reads whole is the same value with --calc, unless it holds what --calc
  // reads as an operator ("3 - 1/2"); its kind says whether it named a unit.
  const ondrel::core::ReadResult plain = ondrel::core::Read(text, options);
  if (plain && e.find_first_of("+-*/x()") == std::string::npos &&
      e.find("\xc3\x97") == std::string::npos && e.find("\xc3\xb7") == std::string::npos &&
      e.find("\xe2\x80\x93") == std::string::npos && e.find("\xe2\x88\x92") == std::string::npos) {
    ondrel::core::Rational inches;
    FUZZ_REQUIRE(
        ondrel::core::ValueToAnswer(r.value, r.kind, options, inches) == ondrel::core::Errc::Ok &&
            ondrel::core::Subtract(inches, plain.inches).numerator.IsZero() &&
            (r.kind == ondrel::core::Kind::Length) == plain.unit_named,
        "read as " + Show(r) + " with --calc, otherwise without");
  }

  // Nothing is skipped: '@' belongs to no notation and no expression.
  std::size_t at = insertAt % (text.size() + 1);
  while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  const std::string spoiled = e.substr(0, at) + "@" + e.substr(at);
  const ExpressionResult bad = ondrel::core::Evaluate(spoiled, options);
  FUZZ_REQUIRE(!bad && static_cast<std::size_t>(bad.ptr - spoiled.data()) <= at,
               "an @ at byte " + std::to_string(at) + " was skipped in " + spoiled);
  return 0;
}
