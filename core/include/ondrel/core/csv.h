// CSV (RFC 4180) records as a stream: every byte of a record passes through untouched, its line
// ending is held back, and the value of one column is kept, so a column can be appended to each
// record in constant memory however long the records are.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ondrel::core {

class CsvColumnReader {
 public:
  // `column` is 1-based; at most `cap` bytes of its value are kept.
  CsvColumnReader(std::size_t column, std::size_t cap);

  // Reads `input` up to the end of the current record and appends the record's bytes, without
  // its line ending, to `pass`. Returns the number of bytes read; when RecordEnded(), the rest
  // of `input` belongs to the next record.
  std::size_t Feed(std::string_view input, std::string& pass);
  // At the end of the input: ends a record that has begun (it has no line ending then) and
  // returns whether there was one.
  bool Finish(std::string& pass);
  // Starts the next record.
  void Next();

  bool RecordEnded() const { return ended_; }
  std::string_view LineEnding() const { return line_ending_; }  // "\r\n", "\n" or ""
  bool HasColumn() const { return field_ >= column_; }
  bool ValueTooLong() const { return too_long_; }
  bool Unterminated() const { return unterminated_; }  // the input ended inside quotes
  const std::string& Value() const { return value_; }  // unquoted, "" for ""
  // The column, 1-based in characters from the record's start, of a byte of Value(); the
  // value's length gives the column just after it.
  int ColumnOf(std::size_t value_offset) const;
  int LineBreaksInside() const { return breaks_; }  // inside quoted fields

 private:
  enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted, AfterClose };
  void Keep(char c);
  void Count(char c);  // a byte that passes: counts the character it begins

  std::size_t column_;
  std::size_t cap_;
  State state_ = State::FieldStart;
  std::size_t field_ = 1;  // the field being read, 1-based
  bool begun_ = false;
  bool pending_cr_ = false;
  bool ended_ = false;
  bool too_long_ = false;
  bool unterminated_ = false;
  int breaks_ = 0;
  int record_column_ = 0;  // characters passed so far in the record
  int field_start_ = 0;    // characters before the kept column's field
  std::string_view line_ending_;
  std::string value_;
  std::vector<int> columns_;  // ColumnOf for each kept byte
};

// The field as RFC 4180 writes it: quoted, with doubled quotes, when it holds a quote, a comma,
// a line break or a carriage return; as it is otherwise.
void AppendCsvField(std::string& out, std::string_view field);

}  // namespace ondrel::core
