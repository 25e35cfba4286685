#include "ondrel/core/csv.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "ondrel/core/utf8.h"

namespace ondrel::core {

CsvColumnReader::CsvColumnReader(std::size_t column, std::size_t cap, char delimiter, Unreserved)
    : column_(column), cap_(cap), delimiter_(delimiter) {
  for (const char c : {delimiter, '"', '\r', '\n'}) special_[static_cast<unsigned char>(c)] = true;
}

CsvColumnReader::CsvColumnReader(std::size_t column, std::size_t cap, char delimiter)
    : CsvColumnReader(column, cap, delimiter, Unreserved{}) {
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
  line_ending_ = whole_ = {};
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

CsvColumnReader CsvColumnReader::ReadAgain() const {
  CsvColumnReader again(column_, cap_, delimiter_, Unreserved{});
  again.width_ = whole_width_;
  std::string pass;
  again.ReadBytes(whole_, pass);
  return again;
}

CsvPosition CsvColumnReader::ExtraFieldAt() const {
  return whole_.empty() ? extra_at_ : ReadAgain().extra_at_;
}

CsvPosition CsvColumnReader::QuoteOpenedAt() const {
  return whole_.empty() ? quote_at_ : ReadAgain().quote_at_;
}

CsvPosition CsvColumnReader::PositionOf(std::size_t value_offset) const {
  if (!whole_.empty()) return ReadAgain().PositionOf(value_offset);
  if (value_offset < positions_.size()) return positions_[value_offset];
  if (!positions_.empty()) return {positions_.back().line_offset, positions_.back().column + 1};
  return HasColumn() ? field_start_ : Here();
}

std::size_t CsvColumnReader::Feed(std::string_view input, std::string& pass) {
  if (!begun_) {
    if (const std::size_t read = ReadWhole(input, pass)) return read;
  }
  return ReadBytes(input, pass);
}

namespace {

// The high bit of each byte of `word` that equals `byte`, exact up to the first of them (above
// it a borrow may mark others).
std::uint64_t BytesEqual(std::uint64_t word, unsigned char byte) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  const std::uint64_t x = word ^ (kOnes * byte);
  return (x - kOnes) & ~x & (kOnes << 7);
}

}  // namespace

// Eight bytes at a time, the most of a record's time otherwise: of the marks of the four bytes
// that end a run, the lowest is exact.
const char* CsvColumnReader::SkipData(const char* p, const char* end) const {
  if constexpr (std::endian::native == std::endian::little) {
    const auto delimiter = static_cast<unsigned char>(delimiter_);
    while (end - p >= 8) {
      std::uint64_t word;
      std::memcpy(&word, p, sizeof word);
      const std::uint64_t marks = BytesEqual(word, delimiter) | BytesEqual(word, '"') |
                                  BytesEqual(word, '\r') | BytesEqual(word, '\n');
      if (marks != 0) return p + std::countr_zero(marks) / 8;
      p += sizeof word;
    }
  }
  while (p != end && !special_[static_cast<unsigned char>(*p)]) ++p;
  return p;
}

std::size_t CsvColumnReader::ReadWhole(std::string_view input, std::string& pass) {
  const char* const begin = input.data();
  const char* const end = begin + input.size();
  const char* p = begin;
  std::size_t field = 1;
  std::int64_t breaks = 0;
  std::string_view value;  // as it stands in the input, quotes and all
  bool doubled = false;    // a doubled quote in the kept field: the value is unquoted
  const char* stop;        // the byte after the field
  for (;;) {
    const char* const start = p;
    if (p != end && *p == '"' && delimiter_ != '"') {
      const char* close = p + 1;
      bool twice = false;
      for (;;) {
        close = static_cast<const char*>(std::memchr(close, '"', end - close));
        // The byte after a quote tells whether it closes the field.
        if (close == nullptr || close + 1 == end) return 0;
        if (close[1] != '"') break;
        twice = true;
        close += 2;
      }
      breaks += std::count(p + 1, close, '\n');
      stop = close + 1;
      if (field == column_) {
        value = {p + 1, static_cast<std::size_t>(close - p - 1)};
        doubled = twice;
      }
    } else {
      p = SkipData(p, end);
      if (p == end || *p == '"') return 0;  // a stray quote is read byte by byte
      stop = p;
      if (field == column_) value = {start, static_cast<std::size_t>(p - start)};
    }
    if (*stop == delimiter_) {
      ++field;
      p = stop + 1;
      continue;
    }
    break;
  }
  std::string_view ending;
  if (*stop == '\n') {
    ending = "\n";
  } else if (*stop == '\r' && stop + 1 != end && stop[1] == '\n') {
    ending = "\r\n";
  } else {
    return 0;  // a carriage return alone, data after a closing quote, or the piece's end
  }
  const std::size_t length = static_cast<std::size_t>(stop - begin);
  pass.append(begin, length);
  begun_ = ended_ = true;
  data_ = length != 0;
  field_ = field;
  breaks_ = breaks;
  line_ending_ = ending;
  whole_ = input.substr(0, length + ending.size());
  whole_width_ = width_;
  if (doubled) {
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (value_.size() == cap_) {
        too_long_ = true;
        break;
      }
      value_ += value[i];
      if (value[i] == '"') ++i;  // a doubled quote stands for one
    }
  } else {
    too_long_ = value.size() > cap_;
    value_.append(value.data(), std::min(value.size(), cap_));
  }
  return whole_.size();
}

std::size_t CsvColumnReader::ReadBytes(std::string_view input, std::string& pass) {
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
  // Not find_first_of, which looks for each byte among the special ones in a call of its own.
  if (std::none_of(field.begin(), field.end(), [delimiter](char c) {
        return c == '"' || c == delimiter || c == '\r' || c == '\n';
      })) {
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
