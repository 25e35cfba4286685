#include "tools/convert/streams.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "tools/convert/convert_value.h"
#include "tools/convert/csv_records.h"

namespace convert {
namespace {

// The reader keeps at most this much of one value; a longer line is reported, not stored,
// so memory stays the same however long the lines are.
constexpr std::size_t kValueCap = 1 << 16;

// Hands standard input to `take` a chunk at a time, to its end; false after a read error, which
// it reports. Between chunks the output goes out once a chunk's worth has gathered, so that a
// long echo streams on.
template <typename Take>
bool EachChunk(Output& output, Take&& take) {
  char chunk[kChunk];
  for (;;) {
    const ssize_t n = read(STDIN_FILENO, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      std::fprintf(stderr, "ondrel-convert: cannot read standard input: %s\n",
                   std::strerror(errno));
      return false;
    }
    if (n == 0) return true;
    take(std::string_view(chunk, static_cast<std::size_t>(n)));
    if (output.text.size() >= kChunk) output.Flush();
  }
}

}  // namespace

// Standard input a line at a time; a line ends at "\n", and a "\r" before it is dropped.
bool ConvertLines(const Options& o, Output& output) {
  std::string line;
  line.reserve(kValueCap);
  bool tooLong = false;
  bool allGood = true;
  long number = 0;
  const auto finishLine = [&]() {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (o.tsv) {
      if (!tooLong) output.text += line;
      output.text += '\t';
    }
    shop::ReadError error;
    if (tooLong) {
      allGood = false;
      ReportError(number, static_cast<int>(kValueCap) + 1, "line too long");
    } else if (!Convert(line, o, output.text, error)) {
      allGood = false;
      ReportError(number, error.column, error.message);
    }
    output.text += '\n';
    output.AnswerDone();
    line.clear();
    tooLong = false;
  };
  const bool read = EachChunk(output, [&](std::string_view rest) {
    while (!rest.empty()) {
      const std::size_t end = rest.find('\n');
      const std::string_view piece = rest.substr(0, end);
      if (tooLong || line.size() + piece.size() > kValueCap) {
        // The echo of --tsv streams on; the value itself is not kept.
        if (o.tsv) {
          if (!tooLong) output.text += line;
          output.text += piece;
        }
        tooLong = true;
        line.clear();
      } else {
        line += piece;
      }
      if (end == std::string_view::npos) break;
      finishLine();
      rest.remove_prefix(end + 1);
    }
  });
  if (!read) return false;
  if (!line.empty() || tooLong) finishLine();
  return allGood;
}

bool ConvertCsv(const Options& o, Output& output) {
  CsvRecords records(o, kValueCap);
  bool allGood = true;
  const auto finishRecord = [&]() {
    RecordFault fault;
    if (!records.EndRecord(output.text, fault)) {
      allGood = false;
      ReportError(fault.line, fault.column, fault.message);
    }
    output.AnswerDone();
  };
  const bool read = EachChunk(output, [&](std::string_view rest) {
    while (!rest.empty()) {
      rest.remove_prefix(records.Feed(rest, output.text));
      if (records.RecordEnded()) finishRecord();
    }
  });
  if (!read) return false;
  if (records.Finish(output.text)) finishRecord();
  return allGood;
}

bool ConvertValues(const Options& o, Output& output) {
  bool allGood = true;
  long position = 0;
  for (const std::string& value : o.values) {
    ++position;
    if (o.tsv) output.text += value + '\t';
    shop::ReadError error;
    if (!Convert(value, o, output.text, error)) {
      allGood = false;
      ReportError(position, error.column, error.message);
    }
    output.text += '\n';
    output.AnswerDone();
  }
  return allGood;
}

}  // namespace convert
