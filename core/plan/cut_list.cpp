/*
 * Turns the text of a cut list into parts and faults. ReadCutList drops a leading byte order mark,
 * then a zero length_column sends the text to ReadLines and any other to ReadRecords. Both append
 * to the same CutList, pushing to `parts` and `columns` together so that one index serves both. A
 * line or record that cannot be read adds a fault and reading goes on, so a list can come back
 * with parts and faults alike, and FaultLines then writes the faults out.
 */
#include "ondrel/core/plan/cut_list.h"

#include <optional>

#include "ondrel/core/convert.h"
#include "ondrel/core/csv.h"
#include "ondrel/core/notation.h"
#include "ondrel/core/total.h"
#include "records.h"

namespace ondrel::core {
inline namespace v4 {
namespace plan {
namespace {

using ondrel::core::ConvertFault;
using ondrel::core::CsvColumnReader;
using ondrel::core::Errc;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// `text` must be the very view handed to Read, since the offset is the distance of r.ptr from its
// start; a null r.ptr gives offset 0.
ConvertFault ReadFault(const ondrel::core::ReadResult& r, std::string_view text) {
  ConvertFault f;
  f.ec = r.ec;
  f.column = r.column;
  f.character = r.character;
  f.offset = r.ptr ? static_cast<std::size_t>(r.ptr - text.data()) : 0;
  return f;
}

void ReadLines(std::string_view text, const ListFormat& format, CutList& list) {
  std::int64_t line = 0;
  while (!text.empty()) {
    ++line;
    const std::size_t end = text.find('\n');
    std::string_view value = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // The split is at the line feed alone, so a CRLF line still ends in a carriage return here.
    if (!value.empty() && value.back() == '\r') value.remove_suffix(1);
    if (ondrel::core::IsBlankText(value)) continue;
    const ondrel::core::ReadResult r = ondrel::core::Read(value, format.read);
    if (!r) {
      list.faults.push_back({line, ReadFault(r, value)});
      continue;
    }
    list.parts.push_back({r.inches, 1, "", line});
    list.columns.push_back(1);
  }
}

// Each record is read once by a reader for each column wanted; all stop at its end.
void ReadRecords(std::string_view text, const ListFormat& format, CutList& list) {
  constexpr std::size_t kCap = ondrel::core::kValueCap;
  CsvColumnReader length(format.length_column, kCap, format.delimiter);
  std::optional<CsvColumnReader> qty, label;
  if (format.qty_column) qty.emplace(format.qty_column, kCap, format.delimiter);
  if (format.label_column) label.emplace(format.label_column, kCap, format.delimiter);
  std::int64_t line = 1;
  bool first = true;
  // Maps an offset in the field's value to its place in the record, replacing the column that
  // ReadFault set. A quoted field may run over several lines, so the offset in lines is added to
  // the record's own line.
  auto fault = [&](const CsvColumnReader& reader, ConvertFault f) {
    const ondrel::core::CsvPosition at = reader.PositionOf(f.offset);
    f.column = at.column;
    list.faults.push_back({line + at.line_offset, f});
  };
  auto record = [&]() {
    const bool header = first && format.header;
    first = false;
    if (header || length.IsEmpty()) return;
    // Tested before HasColumn: an open quote swallows the delimiters after it, and the record
    // could otherwise be reported as lacking the column.
    if (length.Unterminated()) {
      ConvertFault f{Errc::UnterminatedQuote};
      f.column = length.QuoteOpenedAt().column;
      list.faults.push_back({line + length.QuoteOpenedAt().line_offset, f});
      return;
    }
    if (!length.HasColumn()) {
      ConvertFault f{Errc::NoColumn};
      f.field = format.length_column;
      f.column = length.PositionOf(length.Value().size()).column;
      list.faults.push_back({line, f});
      return;
    }
    if (length.ValueTooLong()) {
      fault(length, {Errc::FieldTooLong});
      return;
    }
    const std::string_view value = length.Value();
    if (ondrel::core::IsBlankText(value)) return;
    const ondrel::core::ReadResult r = ondrel::core::Read(value, format.read);
    if (!r) {
      fault(length, ReadFault(r, value));
      return;
    }
    // Stays 1 when no quantity was asked for or the record ends before that column. A quantity
    // that cannot be read drops the whole record, as nothing has been pushed yet.
    std::uint64_t count = 1;
    if (qty && qty->HasColumn()) {
      if (ConvertFault f = ondrel::core::ReadQuantity(qty->Value(), count)) {
        fault(*qty, f);
        return;
      }
    }
    // Kept in the part, past the record: a copy.
    std::string name(label && label->HasColumn() ? label->Value() : std::string_view());
    list.parts.push_back({r.inches, count, std::move(name), line});
    list.columns.push_back(length.ColumnOf(0));
  };
  EachRecord(text, {&length, qty ? &*qty : nullptr, label ? &*label : nullptr},
             [&](std::int64_t at) {
               // `record` and `fault` read `line` by reference, so it must be set before the call.
               line = at;
               record();
             });
}

}  // namespace

CutList ReadCutList(std::string_view text, const ListFormat& format) {
  CutList list;
  // Left in place, the mark would be read as part of the first field.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  if (format.length_column == 0) {
    ReadLines(text, format, list);
  } else {
    ReadRecords(text, format, list);
  }
  return list;
}

std::string FaultLines(const CutList& list, bool skipped, const FaultHints& hints) {
  std::string out;
  for (const ListFault& f : list.faults) {
    out += FaultLine(f.line, f.fault, hints);
    out += skipped ? " (skipped)\n" : "\n";
  }
  return out;
}

}  // namespace plan
}  // namespace v4
}  // namespace ondrel::core
