#include "streams.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "convert_value.h"
#include "ondrel/core/csv.h"

namespace programs::convert {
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
bool ConvertLines(const ondrel::core::ConvertOptions& o, Output& output) {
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
    ondrel::core::ReadError error;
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

bool ConvertCsv(const ondrel::core::ConvertOptions& o, Output& output) {
  ondrel::core::CsvColumnReader reader(o.csv_column, kValueCap);
  std::string answer;  // one buffer for every record's answer
  bool allGood = true;
  bool header = o.header;
  long firstLine = 1;
  const auto finishRecord = [&]() {
    const long line = firstLine;
    firstLine += reader.LineBreaksInside() + 1;
    output.text += ',';
    if (header) {
      header = false;
      output.text += o.choice.mode == ondrel::core::Mode::Decimal ? "decimal" : "fraction";
      if (o.error) output.text += ",error in,error mm";
    } else {
      answer.clear();
      ondrel::core::ReadError error;
      bool ok = false;
      if (reader.Unterminated()) {
        error = {reader.ColumnOf(reader.Value().size()), 0, "unterminated quoted field"};
      } else if (!reader.HasColumn()) {
        error = {reader.ColumnOf(0), 0, "no column " + std::to_string(o.csv_column)};
      } else if (reader.ValueTooLong()) {
        error = {reader.ColumnOf(kValueCap), 0, "field too long"};
      } else if (Convert(reader.Value(), o, answer, error)) {
        ok = true;
      } else {
        error.column = reader.ColumnOf(error.offset);
      }
      if (ok) {
        // The answer and any error columns, each a field of its own.
        std::string_view rest = answer;
        for (bool first = true; first || !rest.empty(); first = false) {
          const std::size_t tab = rest.find('\t');
          if (!first) output.text += ',';
          ondrel::core::AppendCsvField(output.text, rest.substr(0, tab));
          rest = tab == std::string_view::npos ? std::string_view() : rest.substr(tab + 1);
        }
      } else {
        allGood = false;
        ReportError(line, error.column, error.message);
        if (o.error) output.text += ",,";
      }
    }
    output.text += reader.LineEnding();
    output.AnswerDone();
    reader.Next();
  };
  const bool read = EachChunk(output, [&](std::string_view rest) {
    while (!rest.empty()) {
      rest.remove_prefix(reader.Feed(rest, output.text));
      if (reader.RecordEnded()) finishRecord();
    }
  });
  if (!read) return false;
  if (reader.Finish(output.text)) finishRecord();
  return allGood;
}

bool ConvertValues(const ondrel::core::ConvertOptions& o, Output& output) {
  bool allGood = true;
  long position = 0;
  for (const std::string& value : o.values) {
    ++position;
    if (o.tsv) output.text += value + '\t';
    ondrel::core::ReadError error;
    if (!Convert(value, o, output.text, error)) {
      allGood = false;
      ReportError(position, error.column, error.message);
    }
    output.text += '\n';
    output.AnswerDone();
  }
  return allGood;
}

}  // namespace programs::convert
