#include "ondrel/core/csv.h"

namespace ondrel::core {

CsvColumnReader::CsvColumnReader(std::size_t column, std::size_t cap) : column_(column), cap_(cap) {
  value_.reserve(cap);
  columns_.reserve(cap);
}

void CsvColumnReader::Next() {
  state_ = State::FieldStart;
  field_ = 1;
  begun_ = pending_cr_ = ended_ = too_long_ = unterminated_ = false;
  breaks_ = 0;
  record_column_ = 0;
  field_start_ = 0;
  line_ending_ = {};
  value_.clear();
  columns_.clear();
}

void CsvColumnReader::Count(char c) {
  if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++record_column_;  // a character begins
}

void CsvColumnReader::Keep(char c) {
  if (field_ != column_) return;
  if (value_.size() == cap_) {
    too_long_ = true;
    return;
  }
  value_ += c;
  columns_.push_back(record_column_);
}

int CsvColumnReader::ColumnOf(std::size_t value_offset) const {
  if (value_offset < columns_.size()) return columns_[value_offset];
  if (!columns_.empty()) return columns_.back() + 1;
  return HasColumn() ? field_start_ + 1 : record_column_ + 1;
}

std::size_t CsvColumnReader::Feed(std::string_view input, std::string& pass) {
  // The bytes that pass go out a run at a time, input[run, i), not one by one: a CSV record
  // is mostly bytes that pass, and one append a run is what keeps a long file quick.
  std::size_t run = 0;
  std::size_t i = 0;
  while (i < input.size()) {
    const char c = input[i++];
    begun_ = true;
    if (pending_cr_) {
      pending_cr_ = false;
      if (c == '\n') {
        ended_ = true;
        line_ending_ = "\r\n";
        return i;
      }
      // A carriage return alone is data; it goes out before the byte after it.
      pass += '\r';
      Count('\r');
      if (state_ == State::FieldStart) state_ = State::Unquoted;
      Keep('\r');
    }
    if (state_ == State::QuoteInQuoted) {
      if (c == '"') {  // a doubled quote stands for one
        Count(c);
        Keep('"');
        state_ = State::Quoted;
        continue;
      }
      state_ = State::AfterClose;
    }
    if (state_ == State::Quoted) {
      Count(c);
      if (c == '"') {
        state_ = State::QuoteInQuoted;
        continue;
      }
      if (c == '\n') ++breaks_;
      Keep(c);
      continue;
    }
    switch (c) {
      case ',':
        Count(c);
        if (++field_ == column_) field_start_ = record_column_;
        state_ = State::FieldStart;
        break;
      case '\n':
        pass.append(input, run, i - 1 - run);
        ended_ = true;
        line_ending_ = "\n";
        return i;
      case '\r':  // held back: it may begin the line ending
        pass.append(input, run, i - 1 - run);
        run = i;
        pending_cr_ = true;
        break;
      case '"':
        Count(c);
        if (state_ == State::FieldStart) {
          state_ = State::Quoted;
        } else {
          Keep(c);  // a stray quote inside an unquoted field is kept as it stands
        }
        break;
      default:
        Count(c);
        if (state_ == State::FieldStart) state_ = State::Unquoted;
        Keep(c);
        break;
    }
  }
  pass.append(input, run, i - run);
  return i;
}

bool CsvColumnReader::Finish(std::string& pass) {
  if (pending_cr_) {
    pending_cr_ = false;
    pass += '\r';
    Count('\r');
    Keep('\r');
  }
  if (!begun_) return false;
  unterminated_ = state_ == State::Quoted;
  ended_ = true;
  line_ending_ = {};
  return true;
}

void AppendCsvField(std::string& out, std::string_view field) {
  if (field.find_first_of("\",\r\n") == std::string_view::npos) {
    out += field;
    return;
  }
  out += '"';
  for (const char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace ondrel::core
