#include "ondrel/core/csv.h"

#include <algorithm>

#include "ondrel/core/utf8.h"

namespace ondrel::core::inline v4 {

CsvColumnReader::CsvColumnReader(std::size_t column, std::size_t cap, char delimiter)
    : column_(column), cap_(cap), delimiter_(delimiter) {
  value_.reserve(cap);
  positions_.reserve(cap);
}

void CsvColumnReader::Next() {
  state_ = State::FieldStart;
  field_ = 1;
  begun_ = pending_cr_ = ended_ = too_long_ = unterminated_ = data_ = false;
  breaks_ = 0;
  line_column_ = 0;
  field_start_ = extra_at_ = quote_at_ = {};
  line_ending_ = {};
  value_.clear();
  positions_.clear();
  sequence_size_ = 0;
}

// A sequence that ends before it is well formed: each of its bytes after the first is a
// character of its own, and so is each kept byte's place.
void CsvColumnReader::EndSequence() {
  if (sequence_size_ > 1) {
    line_column_ += static_cast<std::int64_t>(sequence_size_ - 1);
    for (std::size_t i = sequence_kept_at_ + 1; i < positions_.size(); ++i) {
      positions_[i].column += static_cast<std::int64_t>(i - sequence_kept_at_);
    }
  }
  sequence_size_ = 0;
}

void CsvColumnReader::CountInSequence(unsigned char byte) {
  if (sequence_size_ != 0) {
    sequence_[sequence_size_] = static_cast<char>(byte);
    switch (ClassifyUtf8Prefix(std::string_view(sequence_, sequence_size_ + 1))) {
      case Utf8Prefix::Partial:
        ++sequence_size_;
        return;
      case Utf8Prefix::Complete:
        sequence_size_ = 0;
        return;
      case Utf8Prefix::None:
        EndSequence();
        break;
    }
  }
  ++line_column_;
  if (byte < 0x80) return;
  sequence_[0] = static_cast<char>(byte);
  if (ClassifyUtf8Prefix(std::string_view(sequence_, 1)) == Utf8Prefix::Partial) {
    sequence_size_ = 1;
    sequence_kept_at_ = positions_.size();
  }
}

void CsvColumnReader::EndRecord(std::string_view line_ending) {
  EndSequence();
  ended_ = true;
  line_ending_ = line_ending;
}

void CsvColumnReader::Pass(std::string& pass, char c) {
  pass += c;
  data_ = true;
  Count(static_cast<unsigned char>(c));
}

void CsvColumnReader::PassRun(std::string& pass, std::string_view run) {
  pass += run;
  data_ = true;
  // A run of ASCII, the most of every file, is as many characters as bytes: one pass that the
  // compiler makes wide tells whether any byte is not.
  unsigned char any = 0;
  for (const char c : run) any |= static_cast<unsigned char>(c);
  const bool ascii = any < 0x80 && sequence_size_ == 0;
  if (field_ != column_) {
    if (ascii) {
      line_column_ += static_cast<std::int64_t>(run.size());
    } else {
      for (const char c : run) Count(static_cast<unsigned char>(c));
    }
    return;
  }
  if (!ascii) {  // each kept byte's place is known only as its sequence is
    for (const char c : run) {
      Count(static_cast<unsigned char>(c));
      Keep(c);
    }
    return;
  }
  // Kept whole, each byte a column further than the last.
  const std::size_t kept = std::min(run.size(), cap_ - value_.size());
  too_long_ = too_long_ || kept < run.size();
  value_.append(run.data(), kept);
  for (std::size_t i = 0; i < kept; ++i) {
    positions_.push_back({breaks_, line_column_ + 1 + static_cast<std::int64_t>(i)});
  }
  line_column_ += static_cast<std::int64_t>(run.size());
}

void CsvColumnReader::Keep(char c) {
  if (field_ != column_) return;
  if (value_.size() == cap_) {
    too_long_ = true;
    return;
  }
  value_ += c;
  positions_.push_back({breaks_, line_column_});
}

CsvPosition CsvColumnReader::PositionOf(std::size_t value_offset) const {
  if (value_offset < positions_.size()) return positions_[value_offset];
  if (!positions_.empty()) return {positions_.back().line_offset, positions_.back().column + 1};
  return HasColumn() ? field_start_ : Here();
}

std::size_t CsvColumnReader::Feed(std::string_view input, std::string& pass) {
  std::size_t i = 0;
  while (i < input.size()) {
    const char c = input[i++];
    begun_ = true;
    if (pending_cr_) {
      pending_cr_ = false;
      if (c == '\n') {
        EndRecord("\r\n");
        return i;
      }
      // A carriage return alone is data.
      Pass(pass, '\r');
      if (state_ == State::FieldStart) state_ = State::Unquoted;
      Keep('\r');
    }
    if (state_ == State::QuoteInQuoted) {
      if (c == '"') {  // a doubled quote stands for one
        Pass(pass, c);
        Keep('"');
        state_ = State::Quoted;
        continue;
      }
      state_ = State::AfterClose;
    }
    if (state_ == State::Quoted) {
      Pass(pass, c);
      if (c == '"') {
        state_ = State::QuoteInQuoted;
        continue;
      }
      Keep(c);
      if (c == '\n') {
        ++breaks_;
        line_column_ = 0;
      }
      continue;
    }
    if (c == delimiter_) {
      Pass(pass, c);
      ++field_;
      if (field_ == column_) field_start_ = Here();
      if (width_ != 0 && field_ == width_ + 1) extra_at_ = Here();
      state_ = State::FieldStart;
      continue;
    }
    switch (c) {
      case '\n':
        EndRecord("\n");
        return i;
      case '\r':
        pending_cr_ = true;
        break;
      case '"':
        if (state_ == State::FieldStart) quote_at_ = Here();
        Pass(pass, c);
        if (state_ == State::FieldStart) {
          state_ = State::Quoted;
        } else {
          Keep(c);  // a stray quote inside an unquoted field is kept as it stands
        }
        break;
      default: {
        // Most bytes are plain data: the run up to the next byte that means something passes
        // at once, which is most of the reader's time otherwise.
        std::size_t end = i;
        while (end < input.size() && input[end] != delimiter_ && input[end] != '\n' &&
               input[end] != '\r' && input[end] != '"') {
          ++end;
        }
        PassRun(pass, input.substr(i - 1, end - i + 1));
        i = end;
        if (state_ == State::FieldStart) state_ = State::Unquoted;
        break;
      }
    }
  }
  return i;
}

bool CsvColumnReader::Finish() {
  if (!begun_) return false;
  unterminated_ = state_ == State::Quoted;
  // A carriage return that ends the input ends its last record, as it ends the last line.
  EndRecord(pending_cr_ ? "\r" : "");
  pending_cr_ = false;
  return true;
}

void AppendCsvField(std::string& out, std::string_view field, char delimiter) {
  const char special[] = {'"', delimiter, '\r', '\n'};
  if (field.find_first_of(std::string_view(special, sizeof special)) == std::string_view::npos) {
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

}  // namespace ondrel::core::inline v4
