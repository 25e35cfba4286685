// The page's one door into the exact core: the calls ondrel-convert and ondrel-plan make, on the
// same text with the same options, returning the very bytes they write. The page passes a
// command line (ondrel-convert's options, then "--" and the value; or ondrel-plan's options and
// the cut list) and reads the results back as text; it does no arithmetic.
// Every core call the page reaches stands in this file, so a new core API is met here alone.
// Every fault of the input comes back as an outcome and a message. The module is built without
// exceptions: a failed allocation aborts it, which worker.js hears as a trap on a long list or
// plan and answers by starting a fresh module.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ondrel/core/chooser.h"
#include "ondrel/core/convert.h"
#include "ondrel/core/convert_options.h"
#include "ondrel/core/errc.h"
#include "ondrel/core/expression.h"
#include "ondrel/core/notation.h"
#include "ondrel/core/plan/cut_list.h"
#include "ondrel/core/plan/plan.h"
#include "ondrel/core/plan/plan_options.h"
#include "ondrel/core/plan/report.h"
#include "ondrel/core/rational.h"
#include "ondrel/core/total.h"
#include "ondrel/core/writers.h"

#ifndef ONDREL_VERSION
#error "the build gives ONDREL_VERSION"
#endif

namespace {

namespace core = ondrel::core;

// binding.js knows this fault by number.
static_assert(static_cast<int>(core::Errc::DecimalComma) == 20, "binding.js's ERRC.decimalComma");

// The page's own controls, named after the core's message where one of them would read what it
// says cannot be read: the page's words for what ondrel-convert names by its options.
constexpr core::FaultHints kPageHints{
    .calc = ": turn on Calculate to work it out",
    .decimal_comma = ": choose “, (comma)” as the Decimal separator to read it",
};

// What the page asked last: an answer line, a value that could not be read, or a command line
// that ondrel-convert would refuse. Nothing at all for an empty value.
enum Outcome : int { kNothing = 0, kAnswer = 1, kReadFault = 2, kUsageFault = 3 };

struct Result {
  int outcome = kNothing;
  std::string text;         // the answer line without its newline, the message, or the usage line
  std::int64_t column = 0;  // of a read fault, as ondrel-convert reports it
  int code = 0;             // of a read fault, its core::Errc
  std::string_view hint;    // of a read fault, the page's hint after the core's message
  std::string options;
  std::string ruler;
  std::string forms;
} result;

// The page's `count` NUL-terminated strings, one after another: the words after the program's
// name.
std::vector<std::string_view> Words(const char* args, int count) {
  std::vector<std::string_view> words;
  for (int i = 0; i < count; ++i) {
    words.emplace_back(args);
    args += words.back().size() + 1;
  }
  return words;
}

// The line ondrel-convert writes on standard error for a usage fault, without its newline.
// The options in their long names, one a line ("limit=64", "feet"), so that the page can set
// its controls from a link however the link spelled them.
std::string LongOptions(const core::ConvertOptions& o) {
  static constexpr const char* kRoundings[] = {"nearest", "down", "up"};
  static constexpr const char* kUnits[] = {"in", "ft", "mm", "cm", "m"};
  const core::Choice& c = o.choice;
  std::string text = c.mode == core::Mode::Limit  ? "limit=" + std::to_string(c.limit)
                     : c.mode == core::Mode::Step ? "step=" + std::to_string(c.step)
                                                  : "decimal=" + std::to_string(c.places);
  text += "\nround=" + std::string(kRoundings[static_cast<int>(c.rounding)]);
  text += "\nunit=" + std::string(kUnits[static_cast<int>(o.read.unit)]);
  text += "\ndecimal-separator=" + std::string(1, o.read.decimal_separator) + '\n';
  if (o.feet) text += "feet\n";
  if (o.error) text += "error\n";
  if (o.calc) text += "calc\n";
  if (o.tsv) text += "tsv\n";
  return text;
}

// The inch of tape that holds the value, and so its answer (every mode's candidates include the
// whole inches), as lines: its two ends in whole inches, the value's and the answer's places on
// it (their exact distances from its start, to a ten-thousandth), and a tick at every 1/16
// (1/32 or 1/64 when the step is that fine) as "place fraction", the fraction saying how long
// the tick is. Empty when the numbers are too wide to place.
// The inches the answer was chosen for, as ConvertValue reads the value: with --calc the
// expression's result, which has no place on a tape when it is a ratio (a count, not a length).
bool InchesOf(const core::ConvertOptions& o, std::string_view value, core::Rational& inches) {
  if (!o.calc) {
    core::ReadResult read = core::Read(value, o.read);
    if (!read) return false;
    inches = std::move(read.inches);
    return true;
  }
  const core::ExpressionResult result = core::Evaluate(value, o.read);
  return result && result.kind != core::Kind::Ratio &&
         core::ValueToAnswer(result.value, result.kind, o.read, inches) == core::Errc::Ok;
}

// A tick's own length, the tape's start plus its fraction, as a value the page can read back:
// "3 3/16\"" (the inch mark, so that it reads as inches whatever unit bare numbers are in).
bool AppendMark(std::string& out, const std::string& start, const core::Rational& tick) {
  std::string sum = start + " + ";
  if (core::AppendFraction(sum, tick) != core::Errc::Ok) return false;
  const core::ExpressionResult mark = core::Evaluate(sum, core::ReadOptions{});
  if (!mark || core::AppendFraction(out, mark.value) != core::Errc::Ok) return false;
  out += '"';
  return true;
}

std::string Ruler(const core::ConvertOptions& o, std::string_view value) {
  core::Rational inches;
  if (!InchesOf(o, value, inches)) return "";
  const core::ChooseResult chosen = core::Choose(inches, o.choice);
  core::Choice whole;
  whole.mode = core::Mode::Decimal;
  whole.places = 0;
  whole.rounding = core::Rounding::Down;
  const core::ChooseResult from = core::Choose(inches, whole);
  if (!chosen || !from) return "";
  std::string ends, places;
  if (core::AppendFraction(ends, from.answer) != core::Errc::Ok) return "";
  const std::string start = ends;
  ends += '\n';
  // The far end is one inch on: from - (-1), a whole number, so its places are all zeros.
  std::string to;
  // a - b to four places with its sign ("+0.3000", "-1.0000", "0.0000" when equal).
  if (core::AppendDifference(to, from.answer, core::MakeRational(true, 1, 1)) != core::Errc::Ok) {
    return "";
  }
  ends.append(to, to[0] == '+' ? 1 : 0, to.find('.') - (to[0] == '+' ? 1 : 0));
  const core::Rational* const points[] = {&inches, &chosen.answer};
  for (const core::Rational* point : points) {
    std::string place;
    if (core::AppendDifference(place, *point, from.answer) != core::Errc::Ok) return "";
    places.append(place, place[0] == '+' ? 1 : 0);  // never below the tape's start
    places += '\n';
  }
  std::string ticks;
  const bool step = o.choice.mode == core::Mode::Step;
  const std::uint64_t finest = step && o.choice.step >= 64   ? 64
                               : step && o.choice.step >= 32 ? 32
                                                             : 16;
  for (std::uint64_t k = 0; k <= finest; ++k) {
    const core::Rational tick = core::MakeRational(false, k, finest);
    if (core::AppendDecimal(ticks, tick, 4) != core::Errc::Ok) return "";
    ticks += ' ';
    if (core::AppendFraction(ticks, tick) != core::Errc::Ok) return "";
    ticks += ' ';
    if (!AppendMark(ticks, start, tick)) return "";
    ticks += '\n';
  }
  return ends + '\n' + places + ticks;
}

void Fault(int outcome, std::string text, std::int64_t column = 0) {
  result.outcome = outcome;
  result.text = std::move(text);
  result.column = column;
}

// The value's other forms beside its answer, one a line, each as ConvertValue writes it: the
// answer as a fraction, in feet and inches, the value in decimal inches to 3 places, and the
// answer's error fields ("+0.0005 in\t+0.013 mm") and the value in millimetres to 1 place.
// A ratio has no feet, no inches and no millimetres: those lines stay empty, and `kind=ratio`
// ends the text.
std::string Forms(const core::ConvertOptions& o, std::string_view value) {
  const core::ConvertSettings settings = core::SettingsOf(o);
  const auto written = [&](auto change) {
    core::ConvertSettings s = settings;
    s.feet = false;
    s.error = false;
    change(s);
    std::string out;
    return core::ConvertValue(value, s, out) ? std::string() : out;
  };
  core::Rational inches;
  const bool length = !o.calc || InchesOf(o, value, inches);
  const std::string fraction = written([](core::ConvertSettings&) {});
  const std::string feet = length ? written([](core::ConvertSettings& s) { s.feet = true; }) : "";
  // The value as a decimal of `places`, rounded to nearest, in `unit`.
  const auto decimalIn = [&](std::uint32_t places, core::Unit unit) {
    return written([&](core::ConvertSettings& s) {
      s.choice.mode = core::Mode::Decimal;
      s.choice.places = places;
      s.choice.rounding = core::Rounding::Nearest;
      s.answer_unit = unit;
    });
  };
  const std::string decimal = decimalIn(3, core::Unit::Inch);
  const std::string millimetres = length ? decimalIn(1, core::Unit::Millimetre) : "";
  std::string error = written([](core::ConvertSettings& s) { s.error = true; });
  const std::size_t tab = error.find('\t');
  error = tab == std::string::npos ? "" : error.substr(tab + 1);
  return fraction + '\n' + feet + '\n' + decimal + '\n' + error + '\n' + millimetres + '\n' +
         (length ? "kind=length" : "kind=ratio");
}

// One cut list being converted, as ondrel-convert --csv converts it.
struct CutList {
  std::string out;
  std::string faults;  // the first few "LINE:COLUMN: message" lines, with the page's hints
  int fault_count = 0;
  std::unique_ptr<core::Total> total;  // with --sum, declared first so that it outlives records
  std::unique_ptr<core::CsvConverter> records;
};
std::unique_ptr<CutList> cut_list;
// Enough to mark every bad row of a long list on screen; the report shows the first 20.
constexpr int kFaultsShown = 10000;

// Reads a command line's options as ondrel-convert does; a usage fault becomes the result.
bool ParseOrFault(const char* args, int count, core::ConvertOptions& o) {
  core::ConvertOptionsResult parsed = core::ParseConvertOptions(Words(args, count));
  if (parsed.ec == core::Errc::OutOfMemory) std::abort();  // as every other failed allocation
  if (!parsed) {
    Fault(kUsageFault, core::UsageLine(parsed.reason));
    return false;
  }
  o = std::move(parsed.options);
  return true;
}

// The last plan the page asked for, as ondrel-plan would write it.
struct PlanAnswer {
  std::string text;     // the plan for the saw, or why there is none
  std::string csv;      // what --format=csv writes
  std::string proof;    // the last line of the text
  std::string totals;   // the totals' lines
  std::string drawing;  // the boards, their parts and offcuts, one a line (see ondrel_plan)
  std::string faults;   // "LINE:COLUMN: message" and the page's hint, each part that cannot be read
} plan_answer;

// One field of a drawing line: a tab, then the text.
void Field(std::string& out, std::string_view text) {
  out += '\t';
  out += text;
}

// A place along a board in decimal inches, for the page to scale to its drawing.
void Place(std::string& out, const core::Rational& inches) {
  out += '\t';
  if (core::AppendDecimal(out, inches, 4) != core::Errc::Ok) out += '0';
}

// The drawing's lines: "board NUMBER STOCK LENGTH SQUARED TRIM" for each board, then a line
// "part NUMBER LABEL LENGTH START END MARK" for each of its parts, measured from the squared end,
// and "offcut LENGTH PLACE kept|scrap|none"; tab-separated, the places in decimal inches, every
// other field as the text writes it.
std::string Drawing(const core::plan::Report& r) {
  std::string out, text;
  const auto length = [&](const core::Rational& inches) {
    text.clear();
    core::plan::AppendLength(text, inches, r.settings);
    return std::string_view(text);
  };
  std::size_t number = 0;
  for (const core::plan::Board& board : r.result.boards) {
    const core::plan::Layout layout = core::plan::LayOut(r.problem, board);
    const core::Rational& stock = r.problem.stock[board.stock].length;
    out += "board";
    Field(out, std::to_string(++number));
    Field(out, length(stock));
    Place(out, stock);
    Place(out, layout.squared);
    Field(out, r.problem.trim.numerator.IsZero() ? std::string_view() : length(r.problem.trim));
    out += '\n';
    for (std::size_t k = 0; k < board.parts.size(); ++k) {
      const core::plan::Part& part = r.problem.parts[board.parts[k]];
      out += "part";
      Field(out, std::to_string(k + 1));
      Field(out, part.label);
      Field(out, length(part.length));
      Place(out, layout.starts[k]);
      Place(out, layout.marks[k]);
      Field(out, length(layout.marks[k]));
      out += '\n';
    }
    out += "offcut";
    Field(out, length(layout.offcut));
    Place(out, layout.offcut);
    Field(out, layout.kept ? "kept" : layout.offcut.numerator.IsZero() ? "none" : "scrap");
    out += '\n';
  }
  return out;
}

}  // namespace

// Tells the page how far the search has got: the progress line's bytes.
EM_JS(void, ondrel_plan_told, (const char* text, std::size_t size), {
  const told = Module['onPlanProgress'];
  if (told) told(HEAPU8.slice(text, text + size));
});

extern "C" {

// The answer to a command line: its options, then "--" and the value. Returns the outcome;
// ondrel_text() (the answer, or a read fault's message in the core's words), ondrel_column(),
// ondrel_code(), ondrel_hint(), ondrel_options() and ondrel_ruler() say the rest.
EMSCRIPTEN_KEEPALIVE int ondrel_value(const char* args, int count) {
  result = {};
  core::ConvertOptions o;
  if (!ParseOrFault(args, count, o)) return result.outcome;
  result.options = LongOptions(o);
  if (o.help || o.version) {
    result.outcome = kAnswer;
    result.text = o.help ? std::string(core::ConvertHelpText()) : "ondrel-convert " ONDREL_VERSION;
    return result.outcome;
  }
  if (o.values.size() != 1 || o.values[0].empty()) return result.outcome;
  const std::string& value = o.values[0];
  // As ondrel-convert writes a VALUE's line: with --tsv, the value's echo and a tab first.
  std::string line;
  if (o.tsv) {
    core::AppendTsvEcho(line, value);
    line += '\t';
  }
  if (const core::ConvertFault fault = core::ConvertValue(value, core::SettingsOf(o), line)) {
    Fault(kReadFault, core::Message(fault), fault.column);
    result.code = static_cast<int>(fault.ec);
    result.hint = core::Hint(fault, kPageHints);
    return result.outcome;
  }
  result.outcome = kAnswer;
  result.text = std::move(line);
  result.ruler = Ruler(o, value);
  result.forms = Forms(o, value);
  return result.outcome;
}

EMSCRIPTEN_KEEPALIVE const char* ondrel_text() {
  return result.text.c_str();
}
EMSCRIPTEN_KEEPALIVE std::int32_t ondrel_column() {
  return static_cast<std::int32_t>(result.column);
}
EMSCRIPTEN_KEEPALIVE int ondrel_code() {
  return result.code;
}
EMSCRIPTEN_KEEPALIVE const char* ondrel_hint() {
  return result.hint.empty() ? "" : result.hint.data();  // one of kPageHints, NUL-terminated
}
EMSCRIPTEN_KEEPALIVE const char* ondrel_forms() {
  return result.forms.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* ondrel_options() {
  return result.options.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* ondrel_ruler() {
  return result.ruler.c_str();
}

// Starts a cut list with a command line like ondrel-convert's: its options with --csv=K and
// perhaps --header and --delimiter. Returns kAnswer, or kUsageFault with the usage line in
// ondrel_text().
EMSCRIPTEN_KEEPALIVE int ondrel_csv_begin(const char* args, int count) {
  result = {};
  cut_list.reset();
  core::ConvertOptions o;
  if (!ParseOrFault(args, count, o)) return result.outcome;
  auto list = std::make_unique<CutList>();
  CutList* const kept = list.get();
  const core::FaultSink faults = [kept](std::int64_t line, const core::ConvertFault& fault) {
    // The page keeps the first many; ondrel-convert's standard error would hold them all.
    if (++kept->fault_count <= kFaultsShown)
      kept->faults += core::FaultLine(line, fault, kPageHints) + '\n';
  };
  if (o.sum) {
    list->total = std::make_unique<core::Total>(core::SettingsOf(o));
    list->records =
        std::make_unique<core::CsvConverter>(core::SettingsOf(o), o.csv_column, o.header,
                                             o.qty_column, *list->total, faults, o.delimiter);
  } else {
    list->records = std::make_unique<core::CsvConverter>(core::SettingsOf(o), o.csv_column,
                                                         o.header, faults, o.delimiter);
  }
  cut_list = std::move(list);
  result.outcome = kAnswer;
  return result.outcome;
}

// Converts the next `size` bytes of the cut list; what they give stands in ondrel_csv_out().
EMSCRIPTEN_KEEPALIVE void ondrel_csv_feed(const char* bytes, std::size_t size) {
  cut_list->records->Feed(std::string_view(bytes, size), cut_list->out);
}

// The end of the cut list: its last record, when it has no line ending. With --sum the total's
// line, as ondrel-convert writes it, is then the output: nothing when a value could not be read.
EMSCRIPTEN_KEEPALIVE void ondrel_csv_finish() {
  cut_list->records->Finish(cut_list->out);
  if (cut_list->total && cut_list->records->AllConverted()) {
    if (const core::ConvertFault fault = cut_list->total->AppendAnswer(cut_list->out)) {
      ++cut_list->fault_count;
      cut_list->faults += "the total: " + core::Message(fault);
      cut_list->faults += core::Hint(fault, kPageHints);
      cut_list->faults += '\n';
    } else {
      cut_list->out += '\n';
    }
  }
}

// The converted bytes so far; the page takes them all at the end, in one piece.
EMSCRIPTEN_KEEPALIVE const char* ondrel_csv_out() {
  return cut_list->out.data();
}
EMSCRIPTEN_KEEPALIVE std::size_t ondrel_csv_out_size() {
  return cut_list->out.size();
}
EMSCRIPTEN_KEEPALIVE void ondrel_csv_out_clear() {
  std::string().swap(cut_list->out);  // a long list's memory is given back
}
EMSCRIPTEN_KEEPALIVE const char* ondrel_csv_faults() {
  return cut_list->faults.c_str();
}
EMSCRIPTEN_KEEPALIVE int ondrel_csv_fault_count() {
  return cut_list->fault_count;
}

// Plans the cut list of `size` bytes at `list` by ondrel-plan's command line (its options, no
// file): returns kAnswer with a plan, kReadFault when a part cannot be read (and --skip-bad is
// not given) or there is no plan, kUsageFault with the reason in ondrel_text(). While it runs,
// each better plan is told to the page's onPlanProgress as its progress line.
EMSCRIPTEN_KEEPALIVE int ondrel_plan(const char* args, int count, const char* list,
                                     std::size_t size) {
  result = {};
  plan_answer = {};
  core::plan::PlanOptions o;
  const auto noFiles = [](const std::string& file, std::string&) {
    return "cannot open " + file + ": the page reads no files";
  };
  const std::string usage = core::plan::ParsePlanOptions(Words(args, count), noFiles, o);
  if (!usage.empty()) {
    Fault(kUsageFault, usage);
    return result.outcome;
  }
  core::plan::CutList cut = core::plan::ReadCutList(std::string_view(list, size), o.list);
  plan_answer.faults = core::plan::FaultLines(cut, false, kPageHints);
  if (!cut.faults.empty() && !o.skip_bad) {
    Fault(kReadFault, plan_answer.faults);
    return result.outcome;
  }
  core::plan::Problem problem = core::plan::ProblemOf(o, std::move(cut.parts));
  problem.progress = [&o](const core::plan::Progress& now) {
    std::string line;
    core::plan::AppendProgress(line, now, o.costed, o.output);
    ondrel_plan_told(line.data(), line.size());
  };
  const core::plan::Result solved = core::plan::Solve(problem);
  const core::plan::Report report{problem, solved, o.output, o.list.delimiter};
  if (!solved) {
    Fault(kReadFault, core::plan::PlanFaultText(report, cut.columns));
    return result.outcome;
  }
  core::plan::AppendPlanText(plan_answer.text, report);
  core::plan::AppendPlanCsv(plan_answer.csv, report);
  core::plan::AppendProof(plan_answer.proof, report);
  core::plan::AppendTotals(plan_answer.totals, report);
  plan_answer.drawing = Drawing(report);
  result.outcome = kAnswer;
  return result.outcome;
}

EMSCRIPTEN_KEEPALIVE const char* ondrel_plan_text() {
  return plan_answer.text.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* ondrel_plan_csv() {
  return plan_answer.csv.data();
}
EMSCRIPTEN_KEEPALIVE std::size_t ondrel_plan_csv_size() {
  return plan_answer.csv.size();
}
EMSCRIPTEN_KEEPALIVE const char* ondrel_plan_proof() {
  return plan_answer.proof.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* ondrel_plan_totals() {
  return plan_answer.totals.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* ondrel_plan_drawing() {
  return plan_answer.drawing.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* ondrel_plan_faults() {
  return plan_answer.faults.c_str();
}

// Memory for the page's bytes; none left aborts, as a failed allocation in the core does.
EMSCRIPTEN_KEEPALIVE char* ondrel_alloc(std::size_t size) {
  char* const block = static_cast<char*>(std::malloc(size));
  if (block == nullptr) std::abort();
  return block;
}
EMSCRIPTEN_KEEPALIVE void ondrel_free(char* block) {
  std::free(block);
}

}  // extern "C"
