// CSV (RFC 4180) records as a stream: every byte of a record passes through untouched, its line
// ending is held back, and the value of one column is kept, so a column can be appended to each
// record in constant memory however long the records are. A reader holds only its own state:
// one thread uses it at a time, and readers on other threads share nothing with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ondrel::core {
inline namespace v4 {

// Where a byte stands in the file: lines after the record's first (line breaks inside quoted
// fields before it) and its 1-based column, in characters, on that physical line.
struct CsvPosition {
  std::int64_t line_offset = 0;
  std::int64_t column = 1;
};

class CsvColumnReader {
 public:
  // `column` is 1-based; at most `cap` bytes of its value are kept. `delimiter` separates the
  // fields (',' by default; ';', a tab or any other byte but a quote or a line break).
  CsvColumnReader(std::size_t column, std::size_t cap, char delimiter = ',');
  CsvColumnReader(CsvColumnReader&&) noexcept;
  CsvColumnReader& operator=(CsvColumnReader&&) noexcept;
  ~CsvColumnReader();

  // Reads `input` up to the end of the current record and appends the record's bytes, without
  // its line ending, to `pass`. Returns the number of bytes read; when RecordEnded(), the rest
  // of `input` belongs to the next record. A record that ends within `input` may be read again
  // from it to tell where its bytes stand (PositionOf, ExtraFieldAt, QuoteOpenedAt), so `input`
  // must last until Next().
  std::size_t Feed(std::string_view input, std::string& pass);
  // At the end of the input: ends a record that has begun (its line ending is then none, or a
  // carriage return that ends the input) and returns whether there was one.
  bool Finish();
  // Starts the next record.
  void Next();
  // From the next record on, remembers where field `width` + 1 begins (see ExtraFieldAt).
  void ExpectWidth(std::size_t width) { width_ = width; }

  bool RecordEnded() const { return ended_; }
  std::string_view LineEnding() const { return line_ending_; }  // "\r\n", "\n", "\r" or ""
  bool HasColumn() const { return field_ >= column_; }
  bool IsEmpty() const { return !data_; }  // a blank line: no byte but its line ending
  std::size_t FieldCount() const { return field_; }
  bool ValueTooLong() const { return too_long_; }
  bool Unterminated() const { return unterminated_; }  // the input ended inside quotes
  // Unquoted, "" for "". A field of a record read in one scan is seen where it stands in the
  // input given to Feed when unquoting it leaves the start of it (nothing to unquote, or doubled
  // quotes only at its end, as after an inch mark); any other is a copy the reader keeps. Either
  // lasts until Next() and no longer: a value kept past it must be copied.
  std::string_view Value() const { return in_place_ ? value_in_place_ : std::string_view(value_); }
  // Where a byte of Value() stands; the value's length gives the place just after it, and an
  // empty value the place where its field begins, or the record's end when it has no field.
  CsvPosition PositionOf(std::size_t value_offset) const;
  std::int64_t ColumnOf(std::size_t value_offset) const { return PositionOf(value_offset).column; }
  CsvPosition ExtraFieldAt() const;                          // the first field past the width
  CsvPosition QuoteOpenedAt() const;                         // of the last quoted field
  std::int64_t LineBreaksInside() const { return breaks_; }  // inside quoted fields

 private:
  enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted, AfterClose };
  struct Unreserved {};
  CsvColumnReader(std::size_t column, std::size_t cap, char delimiter, Unreserved);
  // A record that lies whole in `input` and whose every quote opens or closes a field (or is one
  // of a doubled pair), read in one scan; 0, with nothing changed, for any other.
  std::size_t ReadWhole(std::string_view input, std::string& pass);
  std::size_t ReadBytes(std::string_view input, std::string& pass);  // any record, byte by byte
  // A record read whole keeps no place of its bytes: the rare question of one, a fault's, reads
  // the record again byte by byte, once however many are asked, with a reader kept for it.
  struct Again;
  const CsvColumnReader& ReadAgain() const;
  void Keep(char c);
  void Pass(std::string& pass, char c);
  void PassRun(std::string& pass, std::string_view run);  // bytes that are data, none special
  // Counts a byte that passes: ASCII outside a sequence, nearly every byte, at once.
  void Count(unsigned char byte) {
    if (sequence_size_ == 0 && byte < 0x80) {
      ++line_column_;
      return;
    }
    CountInSequence(byte);
  }
  void CountInSequence(unsigned char byte);
  void EndSequence();
  void EndRecord(std::string_view line_ending);
  CsvPosition Here() const { return {breaks_, line_column_ + 1}; }

  std::size_t column_;
  std::size_t cap_;
  char delimiter_;
  std::size_t width_ = 0;  // 0: no width known yet
  State state_ = State::FieldStart;
  std::size_t field_ = 1;  // the field being read, 1-based
  bool begun_ = false;
  bool pending_cr_ = false;
  bool ended_ = false;
  bool too_long_ = false;
  bool unterminated_ = false;
  bool data_ = false;  // any byte of the record has passed
  std::int64_t breaks_ = 0;
  std::int64_t line_column_ = 0;  // characters passed so far on the physical line
  CsvPosition field_start_;       // where the kept column's field begins
  CsvPosition extra_at_;
  CsvPosition quote_at_;
  std::string_view line_ending_;
  // A record read whole: its bytes and line ending, in the input given to Feed, and the width
  // known as it was read.
  std::string_view whole_;
  std::size_t whole_width_ = 0;
  mutable std::unique_ptr<Again> again_;
  // A value of a record read whole that needs no unquoting is not copied: most fields are plain.
  bool in_place_ = false;
  std::string_view value_in_place_;
  std::string value_;
  std::vector<CsvPosition> positions_;  // PositionOf for each kept byte
  // Characters are counted as the notation reader counts them: a well-formed sequence is one,
  // each byte of a malformed one is one of its own. Which it is shows only at its last byte, so
  // the bytes of a sequence wait here, with where the first of them is in positions_.
  char sequence_[4] = {};
  std::size_t sequence_size_ = 0;
  std::size_t sequence_kept_at_ = 0;
};

// The field as RFC 4180 writes it: quoted, with doubled quotes, when it holds a quote, the
// delimiter, a line break or a carriage return; as it is otherwise.
void AppendCsvField(std::string& out, std::string_view field, char delimiter = ',');
// Whether AppendCsvField writes `field` as it is, and no tab is in it (which parts an answer's
// columns).
bool IsBareCsvField(std::string_view field, char delimiter = ',');

}  // namespace v4
}  // namespace ondrel::core
