#include "streams.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "hints.h"
#include "ondrel/core/convert.h"
#include "ondrel/core/total.h"

namespace ondrel::programs::convert {
namespace {

// Whether a read of standard input would wait: nothing is there yet, and it has not ended.
bool ReadWouldBlock() {
  pollfd p{STDIN_FILENO, POLLIN, 0};
  return poll(&p, 1, 0) == 0;
}

// Hands standard input to `take` a chunk at a time, to its end; false after a read error, which
// it reports, or once the output cannot be written, when the rest is left unread. Between chunks
// the output goes out once a chunk's worth has gathered, so that a long echo streams on, and
// before a read that would wait, so that a program at the other end of two pipes has every
// answer to what it wrote before it has to write more (a file or a full pipe is never waited
// on, so batches keep their large writes).
template <typename Take>
bool EachChunk(Output& output, Take&& take) {
  char chunk[kChunk];
  for (;;) {
    if (output.Pending() && ReadWouldBlock()) output.Flush();
    if (output.failed()) return false;
    const ssize_t n = read(STDIN_FILENO, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      output.Complain(std::string("cannot read standard input: ") + std::strerror(errno));
      return false;
    }
    if (n == 0) return true;
    take(std::string_view(chunk, static_cast<std::size_t>(n)));
    if (output.text.size() >= kChunk) output.Flush();
    if (output.failed()) return false;
  }
}

// Each fault as "LINE:COLUMN: message" on standard error, in turn with the answers.
core::FaultSink ReportTo(Output& output) {
  return
      [&output](std::int64_t line, const core::ConvertFault& fault) { output.Report(line, fault); };
}

// Standard input through a LineConverter or CsvConverter, to its end; whether all converted.
template <typename Converter>
bool ConvertInput(Converter& converter, Output& output) {
  const bool read = EachChunk(output, [&](std::string_view chunk) {
    converter.Feed(chunk, output.text);
    output.AnswerDone();
  });
  if (!read) return false;
  converter.Finish(output.text);
  return converter.AllConverted();
}

// The one line of --sum, written only when every value was read: a total that leaves a value
// out is a wrong total.
bool WriteTotal(bool allRead, const core::Total& total, Output& output) {
  if (!allRead) return false;
  if (const core::ConvertFault fault = total.AppendAnswer(output.text)) {
    output.Complain("the total: " + MessageWithHint(fault));
    return false;
  }
  output.text += '\n';
  return true;
}

}  // namespace

bool ConvertLines(const core::ConvertOptions& o, Output& output) {
  const core::ConvertSettings settings = core::SettingsOf(o);
  if (o.sum) {
    core::Total total(settings);
    core::LineConverter lines(settings, total, ReportTo(output));
    return WriteTotal(ConvertInput(lines, output), total, output);
  }
  core::LineConverter lines(settings, o.tsv, ReportTo(output));
  return ConvertInput(lines, output);
}

bool ConvertCsv(const core::ConvertOptions& o, Output& output) {
  const core::ConvertSettings settings = core::SettingsOf(o);
  if (o.sum) {
    core::Total total(settings);
    core::CsvConverter records(settings, o.csv_column, o.header, o.qty_column, total,
                               ReportTo(output), o.delimiter);
    return WriteTotal(ConvertInput(records, output), total, output);
  }
  core::CsvConverter records(settings, o.csv_column, o.header, ReportTo(output), o.delimiter);
  return ConvertInput(records, output);
}

bool ConvertValues(const core::ConvertOptions& o, Output& output) {
  const core::ConvertSettings settings = core::SettingsOf(o);
  bool allGood = true;
  std::int64_t position = 0;
  if (o.sum) {
    core::Total total(settings);
    for (const std::string& value : o.values) {
      ++position;
      if (const core::ConvertFault fault = total.Add(value)) {
        allGood = false;
        output.Report(position, fault);
      }
    }
    return WriteTotal(allGood, total, output);
  }
  for (const std::string& value : o.values) {
    ++position;
    if (o.tsv) {
      core::AppendTsvEcho(output.text, value);
      output.text += '\t';
    }
    const std::size_t answerAt = output.text.size();
    if (const core::ConvertFault fault = core::ConvertValue(value, settings, output.text)) {
      allGood = false;
      output.Report(position, fault);
    }
    if (o.tsv && o.error && output.text.size() == answerAt) output.text += "\t\t";
    output.text += '\n';
    output.AnswerDone();
    if (output.failed()) return false;
  }
  return allGood;
}

}  // namespace ondrel::programs::convert
