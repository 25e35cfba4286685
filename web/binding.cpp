// The page's one door into the exact core: the calls ondrel-convert makes, on the same text with
// the same options, returning the very bytes it writes. The page passes a command line (its
// options, then "--" and the value) and reads the results back as text; it does no arithmetic.
// Every core call the page reaches stands in this file, so a new core API is met here alone.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shop/chooser.h"
#include "shop/notation.h"
#include "shop/writers.h"
#include "tools/convert/convert_value.h"
#include "tools/convert/csv_records.h"
#include "tools/convert/options.h"

#ifndef ONDREL_VERSION
#error "the build gives ONDREL_VERSION"
#endif

namespace {

// What the page asked last: an answer line, a value that could not be read, or a command line
// that ondrel-convert would refuse. Nothing at all for an empty value.
enum Outcome : int { kNothing = 0, kAnswer = 1, kReadFault = 2, kUsageFault = 3 };

struct Result {
  int outcome = kNothing;
  std::string text;  // the answer line without its newline, the message, or the usage line
  int column = 0;    // of a read fault, as ondrel-convert reports it
  std::string options;
  std::string ruler;
} result;

// ondrel-convert reads at most this much of one CSV value, and so does the page.
constexpr std::size_t kValueCap = 1 << 16;

// The page's `count` NUL-terminated strings, one after another, behind the program's name.
std::vector<const char*> CommandLine(const char* args, int count) {
  std::vector<const char*> argv{"ondrel-convert"};
  for (int i = 0; i < count; ++i) {
    argv.push_back(args);
    args += std::string_view(args).size() + 1;
  }
  return argv;
}

// The options in their long names, one a line ("limit=64", "feet"), so that the page can set
// its controls from a link however the link spelled them.
std::string LongOptions(const convert::Options& o) {
  std::string text;
  static constexpr const char* kModes[] = {"limit", "step", "decimal"};
  static constexpr const char* kRoundings[] = {"nearest", "down", "up"};
  static constexpr const char* kUnits[] = {"in", "ft", "mm", "cm", "m"};
  text += kModes[static_cast<int>(o.choice.mode)];
  text += '=' + std::to_string(o.choice.amount) + '\n';
  text += "round=" + std::string(kRoundings[static_cast<int>(o.choice.rounding)]) + '\n';
  text += "unit=" + std::string(kUnits[static_cast<int>(o.read.unit)]) + '\n';
  text += "decimal-separator=" + std::string(1, o.read.decimal_separator) + '\n';
  if (o.feet) text += "feet\n";
  if (o.error) text += "error\n";
  if (o.tsv) text += "tsv\n";
  return text;
}

// A place on the ruler: how far `point` lies past `start`, as a decimal the page only places.
std::string Place(const shop::Rational& point, const shop::Rational& start) {
  std::string text;
  shop::AppendDecimal(text, shop::Subtract(point, start), 6);
  return text;
}

// The inch of tape that holds the value, and so its answer (every mode's candidates include the
// whole inches): its two ends, the value's and the answer's places on it, and a tick at every
// 1/16 (1/32 or 1/64 when the step is that fine), each with the denominator that sizes it.
// Lines: "from", "to", "value", "answer", then "place denominator" for each tick. Empty when the
// numbers are too wide to place.
std::string Ruler(const convert::Options& o, const std::string& value) {
  const shop::Reading reading = shop::Read(value, o.read);
  if (!reading.ok) return "";
  try {
    const shop::Rational answer = shop::Choose(reading.value, o.choice);
    const shop::Rational from =
        shop::Choose(reading.value, {shop::Mode::Decimal, 0, shop::Rounding::Down});
    const shop::Rational to = shop::Subtract(from, shop::MakeRational(true, 1, 1));
    std::string text;
    shop::AppendFraction(text, from);
    text += '\n';
    shop::AppendFraction(text, to);
    text += '\n' + Place(reading.value, from) + '\n' + Place(answer, from) + '\n';
    const bool step = o.choice.mode == shop::Mode::Step;
    const unsigned finest = step && o.choice.amount >= 64   ? 64
                            : step && o.choice.amount >= 32 ? 32
                                                            : 16;
    for (unsigned k = 0; k <= finest; ++k) {
      const shop::Rational tick = shop::MakeRational(false, k, finest);
      shop::AppendDecimal(text, tick, 6);
      text += ' ';
      shop::Reduced(tick).denominator.AppendDecimal(text);
      text += '\n';
    }
    return text;
  } catch (const std::exception&) {
    return "";
  }
}

void Fault(int outcome, std::string text, int column = 0) {
  result.outcome = outcome;
  result.text = std::move(text);
  result.column = column;
}

// One cut list being converted: its options and its records, as ondrel-convert --csv reads them.
struct CutList {
  convert::Options options;
  std::unique_ptr<convert::CsvRecords> records;
  std::string out;
  std::string faults;  // "LINE:COLUMN: message" lines, as ondrel-convert writes them
  int fault_count = 0;
};
std::unique_ptr<CutList> cut_list;
constexpr int kFaultsShown = 20;

void EndRecord() {
  convert::RecordFault fault;
  if (cut_list->records->EndRecord(cut_list->out, fault)) return;
  // The page shows the first few; ondrel-convert's standard error would hold them all.
  if (++cut_list->fault_count > kFaultsShown) return;
  cut_list->faults +=
      std::to_string(fault.line) + ':' + std::to_string(fault.column) + ": " + fault.message + '\n';
}

}  // namespace

extern "C" {

// The answer to a command line: its options, then "--" and the value. Returns the outcome;
// ondrel_text(), ondrel_column(), ondrel_options() and ondrel_ruler() say the rest.
EMSCRIPTEN_KEEPALIVE int ondrel_value(const char* args, int count) {
  result = {};
  try {
    const std::vector<const char*> argv = CommandLine(args, count);
    convert::Options o;
    const std::string problem =
        convert::ParseOptions(static_cast<int>(argv.size()), argv.data(), o);
    if (!problem.empty()) {
      Fault(kUsageFault, convert::UsageMessage(problem));
      return result.outcome;
    }
    result.options = LongOptions(o);
    if (o.help || o.version) {
      result.outcome = kAnswer;
      result.text = o.help ? convert::HelpText() : "ondrel-convert " ONDREL_VERSION;
      return result.outcome;
    }
    if (o.values.size() != 1 || o.values[0].empty()) return result.outcome;
    const std::string& value = o.values[0];
    std::string line = o.tsv ? value + '\t' : "";
    shop::ReadError error;
    if (!convert::Convert(value, o, line, error)) {
      Fault(kReadFault, error.message, error.column);
      return result.outcome;
    }
    result.outcome = kAnswer;
    result.text = std::move(line);
    result.ruler = Ruler(o, value);
  } catch (const std::exception& e) {
    Fault(kReadFault, e.what(), 1);
  }
  return result.outcome;
}

EMSCRIPTEN_KEEPALIVE const char* ondrel_text() {
  return result.text.c_str();
}
EMSCRIPTEN_KEEPALIVE int ondrel_column() {
  return result.column;
}
EMSCRIPTEN_KEEPALIVE const char* ondrel_options() {
  return result.options.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* ondrel_ruler() {
  return result.ruler.c_str();
}

// Starts a cut list with a command line like ondrel-convert's: its options with --csv=K and
// perhaps --header. Returns kAnswer, or kUsageFault with the usage line in ondrel_text().
EMSCRIPTEN_KEEPALIVE int ondrel_csv_begin(const char* args, int count) {
  result = {};
  cut_list.reset();
  try {
    const std::vector<const char*> argv = CommandLine(args, count);
    auto list = std::make_unique<CutList>();
    std::string problem =
        convert::ParseOptions(static_cast<int>(argv.size()), argv.data(), list->options);
    if (!problem.empty()) {
      Fault(kUsageFault, convert::UsageMessage(problem));
      return result.outcome;
    }
    list->records = std::make_unique<convert::CsvRecords>(list->options, kValueCap);
    cut_list = std::move(list);
    result.outcome = kAnswer;
  } catch (const std::exception& e) {
    Fault(kUsageFault, e.what());
  }
  return result.outcome;
}

// Converts the next `size` bytes of the cut list; what they give stands in ondrel_csv_out().
EMSCRIPTEN_KEEPALIVE void ondrel_csv_feed(const char* bytes, std::size_t size) {
  std::string_view rest(bytes, size);
  while (!rest.empty()) {
    rest.remove_prefix(cut_list->records->Feed(rest, cut_list->out));
    if (cut_list->records->RecordEnded()) EndRecord();
  }
}

// The end of the cut list: its last record, when it has no line ending.
EMSCRIPTEN_KEEPALIVE void ondrel_csv_finish() {
  if (cut_list->records->Finish(cut_list->out)) EndRecord();
}

// The converted bytes so far; the page takes them and clears them before feeding on.
EMSCRIPTEN_KEEPALIVE const char* ondrel_csv_out() {
  return cut_list->out.data();
}
EMSCRIPTEN_KEEPALIVE std::size_t ondrel_csv_out_size() {
  return cut_list->out.size();
}
EMSCRIPTEN_KEEPALIVE void ondrel_csv_out_clear() {
  cut_list->out.clear();
}
EMSCRIPTEN_KEEPALIVE const char* ondrel_csv_faults() {
  return cut_list->faults.c_str();
}
EMSCRIPTEN_KEEPALIVE int ondrel_csv_fault_count() {
  return cut_list->fault_count;
}

EMSCRIPTEN_KEEPALIVE char* ondrel_alloc(std::size_t size) {
  return static_cast<char*>(std::malloc(size));
}
EMSCRIPTEN_KEEPALIVE void ondrel_free(char* block) {
  std::free(block);
}

}  // extern "C"
