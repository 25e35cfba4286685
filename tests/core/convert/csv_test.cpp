// CSV records as a stream: passthrough byte for byte, quoted fields, embedded line breaks,
// line endings and a missing column, fed whole and one byte at a time.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "ondrel/core/csv.h"
#include "ondrel/core/utf8.h"

namespace {

// Feeds CSV text to CsvColumnReader in pieces of several sizes and checks that the records told do
// not depend on where the pieces were cut. A caller feeds bytes until RecordEnded, reads the
// record's facts, calls Next, and calls Finish once the input is used up. Table tests compare
// whole lists of records, and random tests hold columns against the UTF-8 decoder and a one-piece
// read against a byte-by-byte one. Further tests cover the cap on a stored value and the quoting
// of fields written out.
struct Record {
  std::string pass;
  // Empty when the input stopped without a line end, so that writing pass and ending back gives
  // the input byte for byte.
  std::string ending;
  bool has_column;
  std::string value;
  bool unterminated;
  // Counts line breaks inside quotes, a CRLF as one: the value x, CRLF, y gives 1.
  std::int64_t breaks;
};

// Splits the input into chunks of at most piece bytes and returns the records in order. The piece
// must be at least 1, since an empty chunk would never shorten the rest.
std::vector<Record> ReadAll(const std::string& input, std::size_t column, std::size_t piece) {
  // The cap of 64 bytes is longer than any value in the table, so nothing is cut here; the cap has
  // a test of its own.
  ondrel::core::CsvColumnReader reader(column, 64);
  std::vector<Record> records;
  std::string pass;
  // Runs once per finished record. The facts are copied out before Next moves the reader on, and
  // pass is emptied here because Feed appends to it across calls.
  const auto take = [&] {
    records.push_back({pass, std::string(reader.LineEnding()), reader.HasColumn(),
                       std::string(reader.Value()), reader.Unterminated(),
                       reader.LineBreaksInside()});
    pass.clear();
    reader.Next();
  };
  std::string_view rest = input;
  while (!rest.empty()) {
    std::string_view chunk = rest.substr(0, piece);
    rest.remove_prefix(chunk.size());
    while (!chunk.empty()) {
      // Feed returns how many bytes it took, which can be fewer than it was given because it stops
      // at the end of a record. With "a,1\nb,2\r\nc,3" in one chunk the first call takes 4 bytes,
      // and the loop offers the rest again after take.
      chunk.remove_prefix(reader.Feed(chunk, pass));
      if (reader.RecordEnded()) take();
    }
  }
  // Finish is true only if a record was still open. The c,3 above has no line end and comes out
  // here with an empty ending, while input closed by a line feed adds no further record.
  if (reader.Finish()) take();
  return records;
}

struct CsvCase {
  const char* name;
  std::string input;
  // Counted from 1. A number past the last field is no error: the record still passes, with
  // has_column false and an empty value.
  std::size_t column;
  std::vector<Record> records;
};

// GoogleTest finds this by argument lookup and prints the case's name; otherwise a failure would
// show the struct as raw bytes.
void PrintTo(const CsvCase& c, std::ostream* os) {
  *os << c.name;
}

class CsvReads : public testing::TestWithParam<CsvCase> {};

TEST_P(CsvReads, WholeAndByteByByte) {
  const CsvCase& c = GetParam();
  // Pieces of one byte part every CRLF and doubled quote, pieces of three part some of them, and
  // the last size holds the whole input in one.
  for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, c.input.size() + 1}) {
    const std::vector<Record> got = ReadAll(c.input, c.column, piece);
    // Stops the test on a wrong count, because the loop below uses the same index in both lists.
    ASSERT_EQ(got.size(), c.records.size()) << "pieces of " << piece;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].pass, c.records[i].pass) << i;
      EXPECT_EQ(got[i].ending, c.records[i].ending) << i;
      EXPECT_EQ(got[i].has_column, c.records[i].has_column) << i;
      EXPECT_EQ(got[i].value, c.records[i].value) << i;
      EXPECT_EQ(got[i].unterminated, c.records[i].unterminated) << i;
      EXPECT_EQ(got[i].breaks, c.records[i].breaks) << i;
    }
  }
}

// The pass text keeps quotes and doubled quotes as they came, while the value has them undone. An
// unclosed quote takes the line feed as data, so that row has it in both pass and value, an empty
// ending and one break. A carriage return is data in mid-line but the ending when it is the last
// byte of the input.
INSTANTIATE_TEST_SUITE_P(
    Records, CsvReads,
    testing::Values(
        CsvCase{"plain_fields",
                "shelf,3 1/2,oak\n",
                2,
                {{"shelf,3 1/2,oak", "\n", true, "3 1/2", false, 0}}},
        CsvCase{"crlf_kept",
                "a,1\r\nb,2\r\n",
                2,
                {{"a,1", "\r\n", true, "1", false, 0}, {"b,2", "\r\n", true, "2", false, 0}}},
        CsvCase{"mixed_endings_and_none_at_end",
                "a,1\nb,2\r\nc,3",
                2,
                {{"a,1", "\n", true, "1", false, 0},
                 {"b,2", "\r\n", true, "2", false, 0},
                 {"c,3", "", true, "3", false, 0}}},
        CsvCase{"quoted_with_comma_and_quote",
                "\"5' 3\"\" x\",\"a,b\"\n",
                1,
                {{"\"5' 3\"\" x\",\"a,b\"", "\n", true, "5' 3\" x", false, 0}}},
        CsvCase{"embedded_line_break",
                "\"two\nlines\",7/8\nnext,1\n",
                2,
                {{"\"two\nlines\",7/8", "\n", true, "7/8", false, 1},
                 {"next,1", "\n", true, "1", false, 0}}},
        CsvCase{"embedded_crlf_in_quotes",
                "\"x\r\ny\",1\n",
                1,
                {{"\"x\r\ny\",1", "\n", true, "x\r\ny", false, 1}}},
        CsvCase{"missing_column", "only,two\n", 3, {{"only,two", "\n", false, "", false, 0}}},
        CsvCase{"empty_field", "a,,c\n", 2, {{"a,,c", "\n", true, "", false, 0}}},
        CsvCase{"empty_line_is_one_empty_field", "\n", 1, {{"", "\n", true, "", false, 0}}},
        CsvCase{"bare_carriage_return_is_data",
                "a\rb,1\n",
                1,
                {{"a\rb,1", "\n", true, "a\rb", false, 0}}},
        CsvCase{
            "unterminated_quote", "\"open,1\n", 1, {{"\"open,1\n", "", true, "open,1\n", true, 1}}},
        CsvCase{"carriage_return_ends_the_input",
                "a,1\r\nb,2\r",
                2,
                {{"a,1", "\r\n", true, "1", false, 0}, {"b,2", "\r", true, "2", false, 0}}},
        CsvCase{"utf8_passes",
                "\u00BD,\u2033\n",
                1,
                {{"\u00BD,\u2033", "\n", true, "\u00BD", false, 0}}}));

// The value 5' 3" gains an enclosing pair and has its inch mark doubled, while 0,5 needs only the
// pair because of its comma.
TEST(CsvField, QuotedOnlyWhenItMustBe) {
  std::string out;
  ondrel::core::AppendCsvField(out, "3 1/2");
  out += '|';
  ondrel::core::AppendCsvField(out, "5' 3\"");
  out += '|';
  ondrel::core::AppendCsvField(out, "0,5");
  EXPECT_EQ(out, "3 1/2|\"5' 3\"\"\"|\"0,5\"");
}

// A field of every length up to past two words, between bytes that would each need quotes,
// with such a byte at each place of it or none.
TEST(CsvField, BareUnlessABytePartsOrQuotesIt) {
  for (const char delimiter : {',', ';'}) {
    // Five bytes that force quotes. The tab is among them whichever delimiter is in use.
    const std::string special = std::string("\t\"\r\n") + delimiter;
    // The delimiter not in use is plain data, so it is strewn through the field and must not make
    // it need quotes.
    const char other = delimiter == ',' ? ';' : ',';
    for (std::size_t size = 0; size <= 20; ++size) {
      std::string field(size, '7');
      for (std::size_t i = 0; i < size; i += 3) field[i] = other;
      // The special bytes lie directly against both ends of the field. A check that looked even
      // one byte outside its view would meet one and wrongly answer false.
      const std::string text = special + field + special;
      EXPECT_TRUE(ondrel::core::IsBareCsvField(std::string_view(text).substr(special.size(), size),
                                               delimiter))
          << size;
      for (std::size_t at = 0; at < size; ++at) {
        for (const char c : special) {
          std::string marked = field;
          marked[at] = c;
          EXPECT_FALSE(ondrel::core::IsBareCsvField(marked, delimiter))
              << size << ", " << int{c} << " at " << at;
        }
      }
    }
  }
}

TEST(CsvColumn, ColumnsCountCharactersFromTheRecordStart) {
  ondrel::core::CsvColumnReader reader(2, 64);
  std::string pass;
  // The characters stand at columns 1 for the half sign, 2 comma, 3 quote, 4 a, 5 b, 6 and 7 the
  // doubled quote, and 8 c. Offset 3 of the value is the c, so one value byte can stand for two
  // columns of the record.
  reader.Feed("\u00BD,\"ab\"\"c\"\n", pass);
  ASSERT_TRUE(reader.RecordEnded());
  EXPECT_EQ(reader.Value(), "ab\"c");
  EXPECT_EQ(reader.ColumnOf(0), 4);  // after the half sign, the comma and the quote
  EXPECT_EQ(reader.ColumnOf(3), 8);  // the doubled quote counts twice
}

TEST(CsvColumn, BlankOnlyWithoutBytes) {
  // Malformed bytes and a space are content. In the last record only the second carriage return
  // belongs to the CRLF, so the first one is data.
  for (const std::string record : {"\xBD\n", "\x80\x80\n", " \n", "\r\r\n"}) {
    ondrel::core::CsvColumnReader reader(1, 64);
    std::string pass;
    reader.Feed(record, pass);
    ASSERT_TRUE(reader.RecordEnded());
    EXPECT_FALSE(reader.IsEmpty()) << pass;
  }
  ondrel::core::CsvColumnReader reader(1, 64);
  std::string pass;
  reader.Feed("\r\n", pass);
  EXPECT_TRUE(reader.IsEmpty());
}

// Columns count characters as the decoder does, a malformed byte as one, however the bytes of a
// sequence fall across the pieces fed: held against DecodeUtf8Char over the whole line.
TEST(CsvColumn, ColumnsCountAsTheDecoderDoes) {
  // No part holds a comma, a quote or a line end, so each field's value equals its bytes. Parts
  // may join into a valid character: C3 followed by 80 is one two-byte sequence, which the decoder
  // then counts as one column.
  const std::vector<std::string> parts = {"a",
                                          "7",
                                          "\xC2\xBD",
                                          "\xE2\x80\xB3",
                                          "\xF0\x9F\x93\x8F",
                                          "\xBD",
                                          "\x80",
                                          "\xC3",
                                          "\xE2\x82",
                                          "\xF0\x9F",
                                          "\xF0\x9F\x93",
                                          "\xE0\x80",
                                          "\xED\xA0\x80",
                                          "\xF4\x90",
                                          "\xC0\xAF",
                                          "\xF5\x80",
                                          "\xFF"};
  // The seed is fixed and the generator's sequence is set by the C++ standard, so a failing round
  // comes back on the next run.
  std::mt19937 random(2027);
  for (int round = 0; round < 3000; ++round) {
    std::string fields[2];
    for (std::string& field : fields) {
      const std::size_t n = random() % 6;
      for (std::size_t i = 0; i < n; ++i) field += parts[random() % parts.size()];
    }
    const std::string line = fields[0] + ',' + fields[1];
    // The 1-based column of each byte that begins a character, by the decoder.
    std::vector<std::int64_t> expected(line.size(), 0);
    std::int64_t column = 0;
    // DecodeUtf8Char sets length, which moves the loop on. Bytes it steps over keep the 0 in
    // expected, the mark of a place inside a character.
    for (std::size_t at = 0, length; at < line.size(); at += length) {
      ondrel::core::DecodeUtf8Char(std::string_view(line).substr(at), length);
      expected[at] = ++column;
    }
    for (const std::size_t piece :
         {std::size_t{1}, std::size_t{2}, std::size_t{3}, line.size() + 1}) {
      ondrel::core::CsvColumnReader reader(2, 64);
      std::string pass;
      const std::string input = line + '\n';
      for (std::size_t at = 0; at < input.size(); at += piece) {
        std::string_view chunk = std::string_view(input).substr(at, piece);
        while (!chunk.empty()) chunk.remove_prefix(reader.Feed(chunk, pass));
      }
      ASSERT_TRUE(reader.RecordEnded());
      ASSERT_EQ(reader.Value(), fields[1]);
      // Index in the line of the second field's first byte, past the first field and the comma.
      const std::size_t start = fields[0].size() + 1;
      for (std::size_t i = 0; i < fields[1].size(); ++i) {
        if (expected[start + i] == 0) continue;  // inside a well-formed sequence
        ASSERT_EQ(reader.ColumnOf(i), expected[start + i])
            << "byte " << i << " of the second field, pieces of " << piece << ", round " << round;
      }
      // The offset just past the value is valid too and gives the column after the last character:
      // for the line a,7 that is column 4.
      ASSERT_EQ(reader.ColumnOf(fields[1].size()), column + 1);
    }
  }
}

TEST(CsvColumn, ValueBeyondTheCapIsFlaggedNotStored) {
  // Plain and quoted fields are seen in the input, a doubled quote's in a copy unless the pairs
  // end it; all are cut alike, a pair at the cap included.
  const struct {
    std::string_view record;
    std::string_view value;
    bool too_long;
  } cases[] = {
      {"123456,x\n", "1234", true},
      {"\"123456\",x\n", "1234", true},
      {"\"12\"\"3456\",x\n", "12\"3", true},
      {"1234,x\n", "1234", false},
      {"\"1234\",x\n", "1234", false},
      {"\"1\"\"23\",x\n", "1\"23", false},
      {"\"123\"\"\",x\n", "123\"", false},
      {"\"123\"\"4\",x\n", "123\"", true},
      {"\"1\"\"2\"\"3\",x\n", "1\"2\"", true},
      {"\"1\"\"2\"\"\",x\n", "1\"2\"", false},
  };
  for (const auto& c : cases) {
    // The cap of 4 counts bytes of the value after doubled quotes are undone. The quoted 123"" is
    // exactly four and not too long; with a 4 after it, the value is cut to the same four bytes
    // and flagged.
    ondrel::core::CsvColumnReader reader(1, 4);
    std::string pass;
    EXPECT_EQ(reader.Feed(c.record, pass), c.record.size()) << c.record;
    EXPECT_EQ(reader.ValueTooLong(), c.too_long) << c.record;
    EXPECT_EQ(reader.Value(), c.value) << c.record;
    // The cap limits only the stored value: the record passes in full, less its line feed.
    EXPECT_EQ(pass, c.record.substr(0, c.record.size() - 1));
  }
}

}  // namespace

namespace {

// All that a reader tells of one record, where it stands included.
struct Seen {
  std::string pass, ending, value;
  std::size_t fields;
  bool ended, empty, too_long, unterminated;
  std::int64_t breaks;
  std::vector<std::pair<std::int64_t, std::int64_t>> places;  // PositionOf, ExtraFieldAt, ...
  bool operator==(const Seen&) const = default;
};

// Reads the first record only and leaves whatever follows it in the input unread.
Seen ReadOneRecord(const std::string& input, std::size_t piece, std::size_t column,
                   char delimiter) {
  // A cap of 5 is shorter than the part abcdef below, so random records also reach the cut and its
  // flag.
  ondrel::core::CsvColumnReader reader(column, 5, delimiter);
  reader.ExpectWidth(2);
  Seen seen{};
  for (std::size_t at = 0; at < input.size() && !reader.RecordEnded();) {
    const std::string_view chunk = std::string_view(input).substr(at, piece);
    at += reader.Feed(chunk, seen.pass);
  }
  // Finish is for a record that no line end closed. Whether it then made one is kept in ended, so
  // empty input is compared as well.
  if (!reader.RecordEnded()) reader.Finish();
  seen.ending = reader.LineEnding();
  seen.value = reader.Value();
  seen.fields = reader.FieldCount();
  seen.ended = reader.RecordEnded();
  seen.empty = reader.IsEmpty();
  seen.too_long = reader.ValueTooLong();
  seen.unterminated = reader.Unterminated();
  seen.breaks = reader.LineBreaksInside();
  const auto place = [&](ondrel::core::CsvPosition p) {
    seen.places.emplace_back(p.line_offset, p.column);
  };
  // Asks for the end of the value and one offset beyond it too: a value of 3 bytes gives offsets 0
  // to 4. The two fault places follow, so equal values give lists of equal length.
  for (std::size_t i = 0; i <= seen.value.size() + 1; ++i) place(reader.PositionOf(i));
  place(reader.ExtraFieldAt());
  place(reader.QuoteOpenedAt());
  return seen;
}

}  // namespace

// A record that lies whole in the piece fed is read in one scan, any other byte by byte: both
// tell the same of it, its places, the cap on its value and its faults included.
TEST(CsvColumn, ReadWholeOrByteByByteAlike) {
  const std::vector<std::string> parts = {"1",    "3 1/2", "\"",     "\"\"", ",",        ";",
                                          "\n",   "\r",    "\r\n",   " ",    "\xC2\xBD", "\xE2\x80",
                                          "\xFF", "\x80",  "abcdef", "\t"};
  std::mt19937 random(4180);
  for (int round = 0; round < 20000; ++round) {
    // Both delimiters are among the parts, so the one not chosen turns up as data.
    const char delimiter = round % 3 == 0 ? ';' : ',';
    std::string input;
    const std::size_t n = random() % 12;
    for (std::size_t i = 0; i < n; ++i) input += parts[random() % parts.size()];
    if (random() % 2 == 0) input += '\n';
    // Columns 1 to 3 of records with any number of fields, so the column asked for is often
    // missing.
    const std::size_t column = 1 + random() % 3;
    // One more than the input's length, so that a single piece holds all of it.
    const Seen whole = ReadOneRecord(input, input.size() + 1, column, delimiter);
    const Seen bytes = ReadOneRecord(input, 1, column, delimiter);
    ASSERT_TRUE(whole == bytes) << "round " << round << ": column " << column << " of \"" << input
                                << '"';
  }
}
