#include "streams.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "ondrel/core/convert.h"

namespace programs::convert {
namespace {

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

ondrel::core::ConvertSettings SettingsOf(const ondrel::core::ConvertOptions& o) {
  return {o.choice, o.read, o.feet, o.error};
}

// Each fault as "LINE:COLUMN: message" on standard error.
void Report(std::int64_t line, const ondrel::core::ConvertFault& fault) {
  ReportError(line, fault);
}

}  // namespace

bool ConvertLines(const ondrel::core::ConvertOptions& o, Output& output) {
  ondrel::core::LineConverter lines(SettingsOf(o), o.tsv, Report);
  const bool read = EachChunk(output, [&](std::string_view chunk) {
    lines.Feed(chunk, output.text);
    output.AnswerDone();
  });
  if (!read) return false;
  lines.Finish(output.text);
  return lines.AllConverted();
}

bool ConvertCsv(const ondrel::core::ConvertOptions& o, Output& output) {
  ondrel::core::CsvConverter records(SettingsOf(o), o.csv_column, o.header, Report);
  const bool read = EachChunk(output, [&](std::string_view chunk) {
    records.Feed(chunk, output.text);
    output.AnswerDone();
  });
  if (!read) return false;
  records.Finish(output.text);
  return records.AllConverted();
}

bool ConvertValues(const ondrel::core::ConvertOptions& o, Output& output) {
  const ondrel::core::ConvertSettings settings = SettingsOf(o);
  bool allGood = true;
  std::int64_t position = 0;
  for (const std::string& value : o.values) {
    ++position;
    if (o.tsv) output.text += value + '\t';
    if (const ondrel::core::ConvertFault fault =
            ondrel::core::ConvertValue(value, settings, output.text)) {
      allGood = false;
      Report(position, fault);
    }
    output.text += '\n';
    output.AnswerDone();
  }
  return allGood;
}

}  // namespace programs::convert
