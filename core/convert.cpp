/*
 * Turns length text into a decimal or fractional answer, either for one value or for streamed
 * lines or CSV records. ConvertValue reads the text, chooses an answer and writes it. The two
 * converters accept input in arbitrary pieces through Feed, run ConvertValue on each completed
 * line or record, and pass faults with their line number to the sink. Finish must follow the last
 * Feed, since a final line without a line feed is still held until then.
 */
#include "ondrel/core/convert.h"

#include <utility>

#include "ondrel/core/writers.h"

namespace ondrel::core {

std::string Message(const ConvertFault& fault) {
  if (fault.ec == Errc::NoColumn) return "no column " + std::to_string(fault.field);
  return Message(fault.ec, fault.character);
}

std::string FaultLine(std::int64_t line, const ConvertFault& fault) {
  return std::to_string(line) + ':' + std::to_string(fault.column) + ": " + Message(fault);
}

namespace {

// Can fail after part of the answer is written; ConvertValue cuts that off.
Errc WriteAnswer(const Rational& answer, const Rational& inches, const ConvertSettings& s,
                 std::string& out) {
  const char separator = s.read.decimal_separator;
  Errc ec;
  if (s.choice.mode == Mode::Decimal) {
    const int places = static_cast<int>(s.choice.places);
    ec = s.feet ? AppendFeetInchesDecimal(out, answer, places, separator)
                : AppendDecimal(out, answer, places, separator);
  } else {
    ec = s.feet ? AppendFeetInches(out, answer) : AppendFraction(out, answer);
  }
  if (ec != Errc::Ok || !s.error) return ec;
  out += '\t';
  return AppendError(out, answer, inches, separator);
}

}  // namespace

ConvertFault ConvertValue(std::string_view text, const ConvertSettings& settings,
                          std::string& out) {
  const ReadResult read = Read(text, settings.read);
  if (!read) {
    // The last member is the byte offset where reading stopped, which CsvConverter turns into a
    // column of the record.
    return {read.ec, read.column, read.character, 0,
            static_cast<std::size_t>(read.ptr - text.data())};
  }
  const ChooseResult chosen = Choose(read.inches, settings.choice);
  const std::size_t start = out.size();
  const Errc ec = chosen ? WriteAnswer(chosen.answer, read.inches, settings, out) : chosen.ec;
  if (ec == Errc::Ok) return {};
  // Drops partial output but keeps what the caller already had in `out`.
  out.resize(start);
  return {ec, 1};
}

LineConverter::LineConverter(const ConvertSettings& settings, bool tsv, FaultSink faults)
    : settings_(settings), tsv_(tsv), faults_(std::move(faults)) {
  line_.reserve(kValueCap);
}

void LineConverter::FinishLine(std::string& out) {
  ++number_;
  if (!line_.empty() && line_.back() == '\r') line_.pop_back();
  // The echo goes out before conversion, so a line that fails still shows its text and an empty
  // answer.
  if (tsv_) {
    if (!too_long_) out += line_;
    out += '\t';
  }
  ConvertFault fault;
  if (too_long_) {
    fault = {Errc::LineTooLong, static_cast<std::int64_t>(kValueCap) + 1};
  } else {
    fault = ConvertValue(line_, settings_, out);
  }
  if (fault) {
    all_converted_ = false;
    faults_(number_, fault);
  }
  // Written after a fault too, so output lines stay matched with input lines.
  out += '\n';
  line_.clear();
  too_long_ = false;
}

void LineConverter::Feed(std::string_view input, std::string& out) {
  while (!input.empty()) {
    const std::size_t end = input.find('\n');
    const std::string_view piece = input.substr(0, end);
    if (too_long_ || line_.size() + piece.size() > kValueCap) {
      // The echo of --tsv streams on; the value itself is not kept.
      if (tsv_) {
        // Only the piece that first passes the cap flushes the buffered start; later pieces find
        // too_long_ set.
        if (!too_long_) out += line_;
        out += piece;
      }
      too_long_ = true;
      line_.clear();
    } else {
      line_ += piece;
    }
    // The unfinished line stays in line_ for the next Feed: "1/2\n3" finishes "1/2" and keeps "3".
    if (end == std::string_view::npos) break;
    FinishLine(out);
    input.remove_prefix(end + 1);
  }
}

void LineConverter::Finish(std::string& out) {
  // An overlong line has an empty line_, so the flag must be tested as well.
  if (!line_.empty() || too_long_) FinishLine(out);
}

CsvConverter::CsvConverter(const ConvertSettings& settings, std::size_t column, bool header,
                           FaultSink faults)
    : settings_(settings),
      column_(column),
      header_(header),
      faults_(std::move(faults)),
      reader_(column, kValueCap) {}

void CsvConverter::FinishRecord(std::string& out) {
  const std::int64_t line = first_line_;
  first_line_ += reader_.LineBreaksInside() + 1;
  out += ',';
  if (header_) {
    header_ = false;
    out += settings_.choice.mode == Mode::Decimal ? "decimal" : "fraction";
    if (settings_.error) out += ",error in,error mm";
  } else {
    answer_.clear();
    ConvertFault fault;
    if (reader_.Unterminated()) {
      fault = {Errc::UnterminatedQuote, reader_.ColumnOf(reader_.Value().size())};
    } else if (!reader_.HasColumn()) {
      fault = {Errc::NoColumn, reader_.ColumnOf(0), 0, column_};
    } else if (reader_.ValueTooLong()) {
      fault = {Errc::FieldTooLong, reader_.ColumnOf(kValueCap)};
    } else {
      fault = ConvertValue(reader_.Value(), settings_, answer_);
      // ConvertValue counts columns within the value; the sink needs the column in the input line.
      if (fault) fault.column = reader_.ColumnOf(fault.offset);
    }
    if (!fault) {
      // The answer and any error columns, each a field of its own.
      std::string_view rest = answer_;
      // `first` makes an empty answer still yield one field; "a\tb" becomes a,b.
      for (bool first = true; first || !rest.empty(); first = false) {
        const std::size_t tab = rest.find('\t');
        if (!first) out += ',';
        AppendCsvField(out, rest.substr(0, tab));
        rest = tab == std::string_view::npos ? std::string_view() : rest.substr(tab + 1);
      }
    } else {
      all_converted_ = false;
      faults_(line, fault);
      // Stands for the two error columns, keeping the field count equal to that of converted
      // records.
      if (settings_.error) out += ",,";
    }
  }
  // The ending follows the added fields, and is fetched before Next moves the reader on.
  out += reader_.LineEnding();
  reader_.Next();
}

void CsvConverter::Feed(std::string_view input, std::string& out) {
  while (!input.empty()) {
    // Feed returns how many bytes it took, so the rest of the input waits until an ended record
    // has its answer.
    input.remove_prefix(reader_.Feed(input, out));
    if (reader_.RecordEnded()) FinishRecord(out);
  }
}

void CsvConverter::Finish(std::string& out) {
  if (reader_.Finish(out)) FinishRecord(out);
}

}  // namespace ondrel::core
