// What ondrel-convert does to a value, a line and a CSV record, as text in and text out, so that
// every face writes the very same bytes: the answer, the --tsv echo, the --error fields, the
// record with its answer appended and the "LINE:COLUMN: message" of a fault. The caller owns the
// streams; nothing here reads, writes or throws but std::bad_alloc. Every call is re-entrant and
// nothing is shared between objects, so threads may convert at once, each with converters of
// its own; one converter is used by one thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ondrel/core/chooser.h"
#include "ondrel/core/csv.h"
#include "ondrel/core/errc.h"
#include "ondrel/core/expression.h"
#include "ondrel/core/notation.h"

namespace ondrel::core {
inline namespace v4 {

// The most of one value that is kept; a longer line or field is reported, not stored, so that
// memory stays the same however long the input runs.
inline constexpr std::size_t kValueCap = 1 << 16;

// What an answer depends on.
struct ConvertSettings {
  Choice choice;       // the mode, its parameter and the rounding
  ReadOptions read;    // the decimal separator and the unit of bare numbers
  bool feet = false;   // write feet and inches
  bool error = false;  // add the answer's error in inches and millimetres
  bool calc = false;   // every value is an expression (expression.h)
  // The unit a decimal answer is written in: inches, or millimetres, centimetres or metres with
  // Mode::Decimal and without feet. A ratio, which has no unit, is written as it is.
  Unit answer_unit = Unit::Inch;
};

// Errc::InvalidChoice when !IsValid(settings.choice), Errc::InvalidArgument when
// !IsValid(settings.read) or the answer unit is not one of those above, else Errc::Ok. Every call
// below refuses such settings with that code.
Errc Validate(const ConvertSettings& settings) noexcept;

// A fault in one value, line or record: the code, the 1-based column where it stands, and what
// its message names.
struct ConvertFault {
  Errc ec = Errc::Ok;
  std::int64_t column = 0;
  char32_t character = 0;   // see Message(Errc, char32_t)
  std::size_t field = 0;    // Errc::NoColumn: the column asked for
  std::size_t offset = 0;   // the fault's place in bytes, 0-based, within the value
  bool needs_calc = false;  // an operator that only `calc` reads, where `calc` is off
  explicit operator bool() const noexcept { return ec != Errc::Ok; }
};

// What a face adds to a fault's message to name its own way of reading the text, for the faults
// that one of its settings would read: the program its option, the page its control. The core's
// message names none of them. Each is appended as it stands, so it brings its own blank or colon.
struct FaultHints {
  std::string_view calc{};           // after a fault with needs_calc: " (arithmetic needs --calc)"
  std::string_view decimal_comma{};  // after Errc::DecimalComma: " needs --decimal-separator=,"
};

// The message of a fault in the core's words; the one of `hints` that fits it, or "".
std::string Message(const ConvertFault& fault);
std::string_view Hint(const ConvertFault& fault, const FaultHints& hints) noexcept;
// "LINE:COLUMN: message" and the fault's hint from `hints` (none by default), as a face prints
// it: ondrel-convert's standard error line with its own hints.
std::string FaultLine(std::int64_t line, const ConvertFault& fault, const FaultHints& hints = {});
// The same two appended to `out`, with no string of their own made on the way: for a face that
// reports many faults.
void AppendMessage(std::string& out, const ConvertFault& fault);
void AppendFaultLine(std::string& out, std::int64_t line, const ConvertFault& fault,
                     const FaultHints& hints = {});

// The echo of a value before its answer's tab with --tsv: a tab, a line feed or a carriage
// return in it would add a field or a line, so each is written as a space.
void AppendTsvEcho(std::string& out, std::string_view text);

// One value: appends its answer (with `error`, a tab and the error fields) to `out`. On a fault
// appends nothing and returns it, its column counted within `text`.
ConvertFault ConvertValue(std::string_view text, const ConvertSettings& settings, std::string& out);

// The answer for an exact value of a kind, as ConvertValue writes it: a length or bare value as
// inches (a bare one in the unit of bare values), a ratio as a number, without feet, whose error
// is its difference alone and an empty millimetre field. On a fault appends nothing; a kind
// that is not one of Kind's or a zero denominator is Errc::InvalidArgument.
ConvertFault AppendAnswer(const Rational& value, Kind kind, const ConvertSettings& settings,
                          std::string& out);

// Called with the line (1-based) and the fault of each value that does not convert. A
// converter given an empty sink discards its faults; AllConverted() still tells of them.
using FaultSink = std::function<void(std::int64_t line, const ConvertFault& fault)>;

class Total;  // total.h

// Lines as ondrel-convert answers them: one answer line for each line of the input (which ends
// at "\n", a "\r" before it or before the input's end dropped, and counted in no line's length),
// "echo<TAB>answer" with `tsv` (the echo as AppendTsvEcho writes it, and two empty error fields
// with `error` where there is no answer, so that every line has as many fields). A byte-order mark
// that starts the input is dropped. Feed it the input in pieces of any size, then Finish; every
// byte goes to `out` at once, so memory stays bounded. Settings
// that Validate refuses are refused at construction: see Refusal().
class LineConverter {
 public:
  LineConverter(const ConvertSettings& settings, bool tsv, FaultSink faults);
  // Each line's value is added to `total` instead, and nothing is written.
  LineConverter(const ConvertSettings& settings, Total& total, FaultSink faults);
  void Feed(std::string_view input, std::string& out);
  void Finish(std::string& out);  // answers a last line that has no line ending
  bool AllConverted() const { return all_converted_; }
  // Errc::Ok, or why the constructor's arguments were refused; a refused converter reads and
  // writes nothing, reports nothing, and AllConverted() is false.
  Errc Refusal() const { return refusal_; }

 private:
  void FinishLine(std::string_view line, std::string& out);
  void FeedLines(std::string_view input, std::string& out);
  ConvertSettings settings_;
  bool tsv_;
  FaultSink faults_;
  Errc refusal_ = Errc::Ok;
  std::string head_;  // the first bytes, until they are known to be a byte-order mark or not
  bool started_ = false;
  Total* total_ = nullptr;
  std::string line_;
  bool too_long_ = false;
  bool echo_cr_held_ = false;  // the echo of a line too long to keep has a carriage return due
  bool all_converted_ = true;
  std::int64_t number_ = 0;
};

// CSV records as ondrel-convert answers them: each record passes through byte for byte with
// its answer (and error fields) appended as further fields; the first record, with `header`,
// gets the answer columns' names instead. The first record sets the width: a shorter record is
// padded with empty fields so that its answer stands in the answer column, a longer one gets
// an empty answer and a fault at its first extra field. A blank line (no byte but its line
// ending) passes as it is, and a byte-order mark that starts the input passes before everything
// else. A carriage return that ends the input is the last record's line ending. Columns count
// characters as the reader does, each byte of a malformed sequence as one. Refused at
// construction (see Refusal()), with Errc::InvalidArgument: a column of 0, a delimiter that is a
// quote or a line break; and settings that Validate refuses, with its code.
class CsvConverter {
 public:
  CsvConverter(const ConvertSettings& settings, std::size_t column, bool header, FaultSink faults,
               char delimiter = ',');
  // Column `column` of each record is added to `total` instead, as many times as the whole number
  // in column `quantity` says (1-based; 0 for none, an empty field for once), and nothing is
  // written. The first record sets the width as above: a longer record is a fault, and a record
  // whose length is empty or missing adds nothing unless it gives a quantity, which is a fault.
  CsvConverter(const ConvertSettings& settings, std::size_t column, bool header,
               std::size_t quantity, Total& total, FaultSink faults, char delimiter = ',');
  void Feed(std::string_view input, std::string& out);
  void Finish(std::string& out);
  bool AllConverted() const { return all_converted_; }
  // As LineConverter's.
  Errc Refusal() const { return refusal_; }

 private:
  void FinishRecord(std::string& out);
  void FeedRecords(std::string_view input, std::string& out);
  void SumRecord(std::int64_t line, std::size_t fields);
  ConvertFault RecordFault(std::size_t fields, CsvPosition& at) const;
  void Report(std::int64_t line, ConvertFault fault, CsvPosition at);
  void AppendHeader(std::string& out) const;
  ConvertSettings settings_;
  std::size_t column_;
  bool header_;
  FaultSink faults_;
  char delimiter_;
  Errc refusal_ = Errc::Ok;
  CsvColumnReader reader_;
  std::size_t width_ = 0;  // fields of the first record; 0 before it
  std::string head_;       // as in LineConverter
  bool started_ = false;
  Total* total_ = nullptr;
  std::size_t quantity_column_ = 0;
  std::optional<CsvColumnReader> quantity_;  // the records read again for the quantity column
  std::string passed_;       // what passes through while summing, dropped record by record
  std::string answer_;       // an answer moved aside to be quoted or split
  bool split_last_ = false;  // the last answer was
  std::int64_t first_line_ = 1;
  bool all_converted_ = true;
};

}  // namespace v4
}  // namespace ondrel::core
