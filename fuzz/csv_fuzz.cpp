// Fuzzes CSV records on arbitrary bytes: a record that lies whole in the piece fed is read in
// one scan, any other byte by byte, and both must tell the same of every record (its bytes, line
// ending, fields, value, faults and where each byte of its value stands). So the bytes are read
// fed whole and fed in pieces of a few bytes, by the column reader and by the converter, and
// each pair must agree.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_input.h"
#include "ondrel/core/convert.h"
#include "ondrel/core/csv.h"
#include "require.h"

namespace {

// column (1), delimiter (1), piece size (1), value cap (1), then the bytes.
constexpr std::size_t kCsvHeader = 4;

// All that the column reader tells of the records of `input`, fed in pieces of `piece` bytes.
std::string ReadRecords(std::string_view input, std::size_t piece, std::size_t column,
                        std::size_t cap, char delimiter) {
  ondrel::core::CsvColumnReader reader(column, cap, delimiter);
  std::string seen;
  std::string pass;
  bool first = true;
  const auto place = [&](ondrel::core::CsvPosition p) {
    seen += ' ' + std::to_string(p.line_offset) + ':' + std::to_string(p.column);
  };
  const auto take = [&] {
    seen += "[" + pass + "|" + std::string(reader.LineEnding()) + "|" +
            std::string(reader.Value()) + "|" + std::to_string(reader.FieldCount()) +
            (reader.HasColumn() ? "c" : "") + (reader.IsEmpty() ? "e" : "") +
            (reader.ValueTooLong() ? "l" : "") + (reader.Unterminated() ? "u" : "") +
            std::to_string(reader.LineBreaksInside());
    for (std::size_t i = 0; i <= reader.Value().size() + 1; ++i) place(reader.PositionOf(i));
    place(reader.ExtraFieldAt());
    place(reader.QuoteOpenedAt());
    seen += "]\n";
    if (first && !reader.IsEmpty()) {
      reader.ExpectWidth(reader.FieldCount());
      first = false;
    }
    pass.clear();
    reader.Next();
  };
  for (std::size_t at = 0; at < input.size(); at += piece) {
    std::string_view chunk = input.substr(at, piece);
    while (!chunk.empty()) {
      chunk.remove_prefix(reader.Feed(chunk, pass));
      if (reader.RecordEnded()) take();
    }
  }
  if (reader.Finish()) take();
  return seen;
}

// The converter's output and faults for `input`, fed in pieces of `piece` bytes.
std::string Convert(std::string_view input, std::size_t piece, std::size_t column, char delimiter) {
  std::string faults;
  const ondrel::core::FaultSink sink = [&](std::int64_t line, const ondrel::core::ConvertFault& f) {
    faults += std::to_string(line) + ':' + std::to_string(f.column) + ' ' +
              std::to_string(static_cast<int>(f.ec)) + '\n';
  };
  ondrel::core::CsvConverter converter({}, column, false, sink, delimiter);
  std::string out;
  for (std::size_t at = 0; at < input.size(); at += piece) {
    converter.Feed(input.substr(at, piece), out);
  }
  converter.Finish(out);
  return out + "\n--\n" + faults + (converter.AllConverted() ? "all" : "not all");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ondrel::fuzz::Header<kCsvHeader> header(data, size);
  const std::string_view input = ondrel::fuzz::Rest<kCsvHeader>(data, size);
  const std::size_t column = 1 + header.Byte(0) % 4;
  static const char kDelimiters[] = {',', ';', '\t', ' ', '1'};
  const char delimiter = kDelimiters[header.Byte(1) % sizeof kDelimiters];
  const std::size_t piece = 1 + header.Byte(2) % 16;
  const std::size_t cap = 1 + header.Byte(3) % 40;

  const std::string whole = ReadRecords(input, input.size() + 1, column, cap, delimiter);
  const std::string pieces = ReadRecords(input, piece, column, cap, delimiter);
  FUZZ_REQUIRE(whole == pieces,
               "read whole:\n" + whole + "in pieces of " + std::to_string(piece) + ":\n" + pieces);

  const std::string once = Convert(input, input.size() + 1, column, delimiter);
  const std::string fed = Convert(input, piece, column, delimiter);
  FUZZ_REQUIRE(once == fed, "converted whole:\n" + once + "\nin pieces of " +
                                std::to_string(piece) + ":\n" + fed);
  return 0;
}
