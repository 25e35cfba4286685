#include "ondrel/core/csv.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "ondrel/core/internal/little_endian_word.h"
#include "ondrel/core/utf8.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
  // A record read whole leaves the byte-by-byte reader's state as the last Next left it.
  if (whole_.empty()) {
    state_ = State::FieldStart;
    pending_cr_ = unterminated_ = false;
    line_column_ = 0;
    field_start_ = extra_at_ = quote_at_ = {};
    positions_.clear();
    sequence_size_ = 0;
  }
  field_ = 1;
  begun_ = ended_ = too_long_ = data_ = false;
  breaks_ = 0;
  // Each cleared on its own: a chain of assignments reads back, in one wide load, the narrow
  // stores that cleared the first, and waited for them at every record.
  line_ending_ = {};
  whole_ = {};
  if (again_) again_->read = false;
  in_place_ = false;
  value_.clear();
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

#if !defined(__SSE2__)
// The high bit of each byte of `word` that is `c`, of it alone.
std::uint64_t BytesOf(std::uint64_t word, char c) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kLow = kOnes * 0x7F;
  const std::uint64_t x = word ^ (kOnes * static_cast<unsigned char>(c));
  return ~(((x & kLow) + kLow) | x | kLow);
}
#endif

// The bytes of a text that are a delimiter, a quote, a carriage return or a line feed, 64 at a
// time, each kind a word with a bit for each byte (bit k for byte k): which bytes are inside
// quotes, and so which delimiters and line endings count, follows from the quotes' bits by
// arithmetic, without a branch for each byte that means something.
class ByteMarks {
 public:
  static constexpr std::ptrdiff_t kBytes = 64;

  struct Marks {
    std::uint64_t delimiters, quotes, returns, feeds;
    std::ptrdiff_t bytes;  // how many bytes they are of, up to 64, the first of the next block
  };

  explicit ByteMarks(char delimiter) : delimiter_(delimiter) {
    // The last block of a text is filled out with a byte that is none of them.
    while (pad_ == delimiter || pad_ == '"' || pad_ == '\r' || pad_ == '\n') ++pad_;
  }
  // The marks of the bytes from `p` on (before `end`), of up to 64.
  Marks Of(const char* p, const char* end) const {
    if (end - p >= kBytes) return OfBlock(p);
    char bytes[kBytes];
    std::memset(bytes, pad_, sizeof bytes);
    std::memcpy(bytes, p, static_cast<std::size_t>(end - p));
    return OfBlock(bytes);
  }
  // Each byte marked whose quotes up to and with it are odd in number: an opening quote and what
  // follows it up to its closing quote.
  static std::uint64_t OddQuotes(std::uint64_t quotes) {
    quotes ^= quotes << 1;
    quotes ^= quotes << 2;
    quotes ^= quotes << 4;
    quotes ^= quotes << 8;
    quotes ^= quotes << 16;
    return quotes ^ (quotes << 32);
  }
  // How many bytes are marked, without the call std::popcount makes where the machine has no
  // instruction for it.
  static std::size_t Count(std::uint64_t x) {
    x -= (x >> 1) & 0x5555555555555555;
    x = (x & 0x3333333333333333) + ((x >> 2) & 0x3333333333333333);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0F;
    return static_cast<std::size_t>((x * 0x0101010101010101) >> 56);
  }
  static std::ptrdiff_t First(std::uint64_t marks) { return std::countr_zero(marks); }

 private:
  Marks OfBlock(const char* p) const {
    Marks m{};
#if defined(__SSE2__)
    const __m128i delimiter = _mm_set1_epi8(delimiter_);
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const auto at = [p](int k) {
      return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
    };
    const __m128i b0 = at(0), b1 = at(1), b2 = at(2), b3 = at(3);
    const auto bits = [&](__m128i c) {
      const auto part = [c](__m128i bytes, int k) {
        const int mask = _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, c));
        return std::uint64_t{static_cast<std::uint16_t>(mask)} << (16 * k);
      };
      return part(b0, 0) | part(b1, 1) | part(b2, 2) | part(b3, 3);
    };
    m.delimiters = bits(delimiter);
    m.quotes = bits(quote);
    m.returns = bits(cr);
    m.feeds = bits(lf);
    m.bytes = kBytes;
#else
    // Eight bytes at a time, each byte found marked by its high bit, the eight high bits then
    // gathered into a byte of the mask by a multiply; up to the first word with a line break,
    // where most records end, as each word costs far more than a block's word of SIMD compares.
    for (int k = 0; k < 8; ++k) {
      const std::uint64_t word = LittleEndianWord(p + 8 * k);
      const auto bits = [&](char c) {
        return (((BytesOf(word, c) >> 7) * 0x0102040810204080) >> 56) << (8 * k);
      };
      m.delimiters |= bits(delimiter_);
      m.quotes |= bits('"');
      const std::uint64_t returns = bits('\r');
      const std::uint64_t feeds = bits('\n');
      m.returns |= returns;
      m.feeds |= feeds;
      m.bytes = 8 * (k + 1);
      if ((returns | feeds) != 0) break;
    }
#endif
    return m;
  }
  char delimiter_;
  char pad_ = 0;
};

}  // namespace

std::size_t CsvColumnReader::ReadWhole(std::string_view input, std::string& pass) {
  // A delimiter that is a quote or a line break would be two bytes of meaning at once.
  if (delimiter_ == '"' || delimiter_ == '\r' || delimiter_ == '\n') return 0;
  const char* const begin = input.data();
  const char* const end = begin + input.size();
  const ByteMarks marks(delimiter_);
  std::size_t field = 1;
  std::int64_t breaks = 0;
  // Of the byte before the block: all ones when it is inside quotes; 1 when it ends a field or
  // is a quote, or there is none; 1 when it is a quote that closes a field.
  std::uint64_t inside = 0;
  std::uint64_t startsAt = 1;
  std::uint64_t closedAt = 0;
  bool reopened = false;  // some quote is the second of a doubled pair
  const char* valueAt = column_ == 1 ? begin : nullptr;
  const char* valueEnd = nullptr;
  const char* stop = nullptr;  // the record's line ending
  const char* block = begin;
  std::uint64_t quotes = 0;  // of the block that holds the line ending, once found
  for (std::ptrdiff_t bytes = 0;; block += bytes) {
    if (block >= end) return 0;  // the record goes on in the next piece
    const ByteMarks::Marks m = marks.Of(block, end);
    bytes = m.bytes;
    const int last = static_cast<int>(bytes) - 1;  // the block's last byte
    const std::uint64_t lastByte = std::uint64_t{1} << last;
    quotes = m.quotes;
    const std::uint64_t in = ByteMarks::OddQuotes(m.quotes) ^ inside;
    const std::uint64_t delimiters = m.delimiters & ~in;
    const std::uint64_t ends = (m.returns | m.feeds) & ~in;
    // The bytes of the record: up to its line ending, or the whole block.
    const std::uint64_t mine = ends == 0 ? ~std::uint64_t{0} : (ends & (0 - ends)) - 1;
    const std::uint64_t opens = m.quotes & in & mine;
    const std::uint64_t closes = m.quotes & ~in & mine;
    // A quote that opens stands at a field's start or after a closing quote, and after a quote
    // that closes comes another, a delimiter or a line ending; anything else is read byte by
    // byte, a stray quote being data there.
    const std::uint64_t after = m.quotes | delimiters;
    const std::uint64_t follows = after | ends;
    const std::uint64_t stray = (opens & ~((after << 1) | startsAt)) |
                                (closes & ~(follows >> 1) & ~lastByte) | (closedAt & ~follows);
    if (stray != 0) return 0;
    reopened = reopened || (opens & ((m.quotes << 1) | closedAt)) != 0;
    if (const std::uint64_t feeds = m.feeds & in & mine; feeds != 0) {
      breaks += static_cast<std::int64_t>(ByteMarks::Count(feeds));
    }
    std::uint64_t counted = delimiters & mine;
    if (field <= column_) {
      // The delimiters up to the kept field's start, then the one that ends it, if here.
      for (; counted != 0 && field < column_; counted &= counted - 1) {
        if (++field == column_) valueAt = block + ByteMarks::First(counted) + 1;
      }
      if (counted != 0) valueEnd = block + ByteMarks::First(counted);
    }
    field += ByteMarks::Count(counted);
    if (ends != 0) {
      stop = block + ByteMarks::First(ends);
      break;
    }
    inside = 0 - ((in >> last) & 1);
    startsAt = (after >> last) & 1;
    closedAt = (closes >> last) & 1;
  }
  if (*stop == '\r' && (stop + 1 == end || stop[1] != '\n')) return 0;  // a carriage return alone
  if (field == column_) valueEnd = stop;
  std::string_view value;  // the kept field, between its quotes if quoted
  bool standing = true;    // and that is its value, as it stands
  if (valueAt != nullptr) {
    // An empty field's first byte is the delimiter or line ending after it, never a quote.
    const bool quoted = *valueAt == '"';
    const char* const first = valueAt + quoted;
    std::size_t size = static_cast<std::size_t>(valueEnd - first) - quoted;
    if (first >= block) {
      // Inside quotes a quote stands only next to its pair (and outside there is none): when
      // the pairs all end the value, as an inch mark does, the value unquoted is the start of
      // it, as it stands. Told without a branch on whether the field is quoted or has pairs.
      const std::ptrdiff_t from = first - block;
      const std::ptrdiff_t to = from + static_cast<std::ptrdiff_t>(size);  // below 64
      const std::uint64_t inner = ((std::uint64_t{1} << to) - 1) >> from << from;
      const std::uint64_t pairs = quotes & inner;
      const std::ptrdiff_t pairsAt = ByteMarks::First(pairs | std::uint64_t{1} << to);
      standing = pairs == (inner >> pairsAt << pairsAt);
      const std::size_t kept = static_cast<std::size_t>((pairsAt - from) + (to - pairsAt) / 2);
      size = standing ? kept : size;
    } else if (quoted) {
      standing = !reopened;
    }
    value = std::string_view(first, size);
  }
  // "\r\n" or its last byte, chosen without a branch.
  static constexpr char kCrLf[] = "\r\n";
  const std::size_t lf = *stop == '\n';
  const std::string_view ending(kCrLf + lf, 2 - lf);
  const std::size_t length = static_cast<std::size_t>(stop - begin);
  pass.append(begin, length);
  begun_ = ended_ = true;
  data_ = length != 0;
  field_ = field;
  breaks_ = breaks;
  line_ending_ = ending;
  whole_ = input.substr(0, length + ending.size());
  whole_width_ = width_;
  if (standing) {
    in_place_ = true;
    too_long_ = value.size() > cap_;
    value_in_place_ = value.substr(0, cap_);
    return whole_.size();
  }
  // The second quote of each doubled pair is dropped: inside quotes a quote stands only next to
  // its pair. Kept in the room reserved for the cap: a byte past it is kept by no value.
  value_.resize(std::min(value.size(), cap_));
  char* const kept = value_.data();
  std::size_t size = 0;
  std::size_t i = 0;
  bool second = false;
  for (; i < value.size() && size < cap_; ++i) {
    const bool quote = value[i] == '"';
    kept[size] = value[i];
    size += !(quote && second);
    second = second != quote;
  }
  if (second && i < value.size()) ++i;  // the pair of the last byte kept
  too_long_ = i < value.size();
  value_.resize(size);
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

namespace {

// A byte that a field holding it is quoted for.
bool QuotedFor(char c, char delimiter) {
  return c == '"' || c == delimiter || c == '\r' || c == '\n';
}

}  // namespace

bool IsBareCsvField(std::string_view field, char delimiter) {
  return std::none_of(field.begin(), field.end(),
                      [delimiter](char c) { return c == '\t' || QuotedFor(c, delimiter); });
}

void AppendCsvField(std::string& out, std::string_view field, char delimiter) {
  // Not find_first_of, which looks for each byte among the special ones in a call of its own.
  if (std::none_of(field.begin(), field.end(),
                   [delimiter](char c) { return QuotedFor(c, delimiter); })) {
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
