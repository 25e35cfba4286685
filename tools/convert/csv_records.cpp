/*
 * Ends CSV records one at a time. Feed() has passed the record's own bytes on, and EndRecord()
 * then appends the answer fields, writes the line ending and moves the reader to the next record,
 * so it must run once per ended record.
 */
#include "tools/convert/csv_records.h"

#include "tools/convert/convert_value.h"

namespace convert {

CsvRecords::CsvRecords(const Options& options, std::size_t value_cap)
    : options_(options),
      value_cap_(value_cap),
      reader_(options.csv_column, value_cap),
      header_(options.header) {}

bool CsvRecords::EndRecord(std::string& out, RecordFault& fault) {
  const Options& o = options_;
  const long line = first_line_;
  first_line_ += reader_.LineBreaksInside() + 1;
  bool ok = true;
  out += ',';
  if (header_) {
    header_ = false;
    out += o.choice.mode == shop::Mode::Decimal ? "decimal" : "fraction";
    if (o.error) out += ",error in,error mm";
  } else {
    answer_.clear();
    shop::ReadError error;
    ok = false;
    if (reader_.Unterminated()) {
      error = {reader_.ColumnOf(reader_.Value().size()), 0, "unterminated quoted field"};
    } else if (!reader_.HasColumn()) {
      error = {reader_.ColumnOf(0), 0, "no column " + std::to_string(o.csv_column)};
    } else if (reader_.ValueTooLong()) {
      error = {reader_.ColumnOf(value_cap_), 0, "field too long"};
    } else if (Convert(reader_.Value(), o, answer_, error)) {
      ok = true;
    } else {
      error.column = reader_.ColumnOf(error.offset);
    }
    if (ok) {
      // The answer and any error columns, each a field of its own.
      std::string_view rest = answer_;
      // The first pass runs even for an empty answer, so a field is still written.
      for (bool first = true; first || !rest.empty(); first = false) {
        const std::size_t tab = rest.find('\t');
        if (!first) out += ',';
        shop::AppendCsvField(out, rest.substr(0, tab));
        rest = tab == std::string_view::npos ? std::string_view() : rest.substr(tab + 1);
      }
    } else {
      fault = {line, error.column, std::move(error.message)};
      // With the comma already written, this makes three empty fields, matching the header.
      if (o.error) out += ",,";
    }
  }
  out += reader_.LineEnding();
  reader_.Next();
  return ok;
}

}  // namespace convert
