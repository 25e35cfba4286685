#include "ondrel/core/csv.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "ondrel/core/utf8.h"

namespace ondrel::core {
inline namespace v4 {

struct CsvColumnReader::Again {
  CsvColumnReader reader;
  std::string pass;
  bool read = false;  // the current record
};

CsvColumnReader::CsvColumnReader(CsvColumnReader&&) noexcept = default;
CsvColumnReader& CsvColumnReader::operator=(CsvColumnReader&&) noexcept = default;
CsvColumnReader::~CsvColumnReader() = default;

CsvColumnReader::CsvColumnReader(std::size_t column, std::size_t cap, char delimiter, Unreserved)
    : column_(column), cap_(cap), delimiter_(delimiter) {}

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
  // Each cleared on its own: a chain of assignments reads back, in one wide load, the narrow
  // stores that cleared the first, and waited for them at every record.
  line_ending_ = {};
  whole_ = {};
  if (again_) again_->read = false;
  in_place_ = false;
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

const CsvColumnReader& CsvColumnReader::ReadAgain() const {
  if (!again_) {
    again_.reset(new Again{CsvColumnReader(column_, cap_, delimiter_, Unreserved{}), {}, false});
  }
  if (!again_->read) {
    CsvColumnReader& reader = again_->reader;
    reader.Next();
    reader.width_ = whole_width_;
    again_->pass.clear();
    reader.ReadBytes(whole_, again_->pass);
    again_->read = true;
  }
  return again_->reader;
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

// The bytes of a text that are one of four, eight at a time, each marked by its high bit: a
// record's few delimiters, quotes and line breaks are found without a look at the bytes between.
// The marks of every word are made apart from each other, so that the next search need not wait
// for the last one's answer, as a search of memchr for each field would.
class Marks {
 public:
  Marks(char a, char b, char c, char d) : words_{Spread(a), Spread(b), Spread(c), Spread(d)} {
    // The last word of a text is filled out with a byte that is none of them.
    while (pad_ == a || pad_ == b || pad_ == c || pad_ == d) ++pad_;
  }
  // The marks of the up to eight bytes from `p` on (before `end`).
  std::uint64_t Of(const char* p, const char* end) const {
    char bytes[8];
    if (end - p >= 8) {
      std::memcpy(bytes, p, 8);
    } else {
      std::memset(bytes, pad_, 8);
      std::memcpy(bytes, p, static_cast<std::size_t>(end - p));
    }
    // Byte k is bits 8k up, whatever the machine's order.
    std::uint64_t word;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(&word, bytes, 8);
    } else {
      word = 0;
      for (int k = 0; k < 8; ++k) {
        word |= std::uint64_t{static_cast<unsigned char>(bytes[k])} << (8 * k);
      }
    }
    return (Zeros(word ^ words_[0]) | Zeros(word ^ words_[1]) | Zeros(word ^ words_[2]) |
            Zeros(word ^ words_[3]));
  }
  // The offset of the first marked byte, and the marks without it.
  static std::size_t Take(std::uint64_t& marks) {
    const std::size_t at = static_cast<std::size_t>(std::countr_zero(marks)) / 8;
    marks &= marks - 1;
    return at;
  }

 private:
  static constexpr std::uint64_t kOnes = 0x0101010101010101;
  static constexpr std::uint64_t kLow = kOnes * 0x7F;
  static std::uint64_t Spread(char c) { return kOnes * static_cast<unsigned char>(c); }
  // The high bit of each byte that is zero, of it alone.
  static std::uint64_t Zeros(std::uint64_t x) { return ~(((x & kLow) + kLow) | x | kLow); }
  std::uint64_t words_[4];
  char pad_ = 0;
};

}  // namespace

std::size_t CsvColumnReader::ReadWhole(std::string_view input, std::string& pass) {
  if (delimiter_ == '"') return 0;  // every quote would be a delimiter and a quote at once
  const char* const begin = input.data();
  const char* const end = begin + input.size();
  const Marks marks(delimiter_, '"', '\r', '\n');
  std::size_t field = 1;
  std::int64_t breaks = 0;
  const char* fieldAt = begin;
  bool quoted = false;  // the field began with a quote
  bool inside = false;  // and it is still open
  bool twice = false;   // with a doubled quote in it
  const char* closedAt = nullptr;
  const char* skip = nullptr;  // the second quote of a doubled pair
  std::string_view value;      // the kept field between its quotes
  bool doubled = false;        // it holds a doubled quote: the value is unquoted
  const char* stop = nullptr;  // the record's line ending
  for (const char* word = begin; stop == nullptr; word += 8) {
    if (word >= end) return 0;  // the record goes on in the next piece
    for (std::uint64_t m = marks.Of(word, end); m != 0 && stop == nullptr;) {
      const char* const at = word + Marks::Take(m);
      const char c = *at;
      if (at == skip) continue;
      if (inside) {
        if (c == '\n') {
          ++breaks;
        } else if (c == '"') {
          // The byte after a quote tells whether it closes the field; after a close, only a
          // delimiter or a line ending may follow.
          if (at + 1 == end) return 0;
          if (at[1] == '"') {
            twice = true;
            skip = at + 1;
          } else if (at[1] == delimiter_ || at[1] == '\r' || at[1] == '\n') {
            inside = false;
            closedAt = at;
          } else {
            return 0;
          }
        }
        continue;
      }
      if (c == '"') {
        if (at != fieldAt) return 0;  // a stray quote is read byte by byte
        quoted = inside = true;
        twice = false;
        continue;
      }
      if (c == '\r' && (at + 1 == end || at[1] != '\n')) return 0;  // a carriage return alone
      if (field == column_) {
        value =
            quoted ? std::string_view(fieldAt + 1, static_cast<std::size_t>(closedAt - fieldAt - 1))
                   : std::string_view(fieldAt, static_cast<std::size_t>(at - fieldAt));
        doubled = twice;
      }
      if (c == delimiter_) {
        ++field;
        fieldAt = at + 1;
        quoted = false;
      } else {
        stop = at;
      }
    }
  }
  // Its size given, not measured by strlen at every record.
  const std::string_view ending =
      *stop == '\n' ? std::string_view("\n", 1) : std::string_view("\r\n", 2);
  const std::size_t length = static_cast<std::size_t>(stop - begin);
  pass.append(begin, length);
  begun_ = ended_ = true;
  data_ = length != 0;
  field_ = field;
  breaks_ = breaks;
  line_ending_ = ending;
  whole_ = input.substr(0, length + ending.size());
  whole_width_ = width_;
  if (!doubled) {
    in_place_ = true;
    too_long_ = value.size() > cap_;
    value_in_place_ = value.substr(0, cap_);
    return whole_.size();
  }
  // Each run up to a doubled quote is kept with the first of the pair, which stands for both.
  while (!value.empty()) {
    const std::size_t run =
        doubled ? std::min(value.find('"'), value.size() - 1) + 1 : value.size();
    const std::size_t kept = std::min(run, cap_ - value_.size());
    value_.append(value.data(), kept);
    if (kept < run) {
      too_long_ = true;
      break;
    }
    value.remove_prefix(std::min(run + 1, value.size()));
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
      if (c != '"' && c != '\n') {
        // The run inside the quotes up to the next byte that means something there passes at
        // once, as a run of unquoted data does.
        const auto special = [](char b) { return b == '"' || b == '\n'; };
        const std::size_t end = static_cast<std::size_t>(
            std::find_if(input.begin() + static_cast<std::ptrdiff_t>(i), input.end(), special) -
            input.begin());
        PassRun(pass, input.substr(i - 1, end - i + 1));
        i = end;
        continue;
      }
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

}  // namespace v4
}  // namespace ondrel::core
