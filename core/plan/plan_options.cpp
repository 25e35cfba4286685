/*
 * Reads the command line into plan options in two passes, then hands them on as a problem to
 * solve. The first pass settles what stands alone, sets lengths and stocks aside as text, and
 * collects the options that belong to the converter. The converter's own parser then fixes the
 * unit and the delimiter, and only after that are the lengths and stocks read. Checks that span
 * several options come last. Problems come back as a message, with an empty string for success.
 */
#include "ondrel/core/plan/plan_options.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string_view>
#include <utility>

#include "ondrel/core/errc.h"
#include "ondrel/core/notation.h"
#include "ondrel/core/option_parser.h"
#include "ondrel/core/plan/stock_list.h"
#include "ondrel/core/total.h"

namespace ondrel::core {
inline namespace v4 {
namespace plan {
namespace {

using ondrel::core::FlagOption;
using ondrel::core::ValuedOption;

// Each value is the position of its option in `kOptions`, and the parser's index is cast straight
// to this type. A new option must go in at the same place in both lists.
enum OptionName : std::size_t {
  kLength,
  kQty,
  kLabel,
  kHeader,
  kDelimiter,
  kStock,
  kStockCsv,
  kKerf,
  kTrim,
  kKeep,
  kTimeLimit,
  kFormat,
  kSummary,
  kSkipBad,
  kHelp,
  kVersion,
  // ondrel-convert's, read by its own reader.
  kLimit,
  kStep,
  kDecimal,
  kRound,
  kUnit,
  kDecimalSeparator,
  kFeet,
  kAnswerUnit,
};

constexpr std::array kOptions{
    ValuedOption("length"),     ValuedOption("qty"),
    ValuedOption("label"),      FlagOption("header"),
    ValuedOption("delimiter"),  ValuedOption("stock"),
    ValuedOption("stock-csv"),  ValuedOption("kerf"),
    ValuedOption("trim"),       ValuedOption("keep"),
    ValuedOption("time-limit"), ValuedOption("format"),
    FlagOption("summary"),      FlagOption("skip-bad"),
    FlagOption("help"),         FlagOption("version"),
    ValuedOption("limit"),      ValuedOption("step"),
    ValuedOption("decimal"),    ValuedOption("round"),
    ValuedOption("unit"),       ValuedOption("decimal-separator"),
    FlagOption("feet"),         ValuedOption("answer-unit"),
};
// These pin the ends of the converter's group, so an entry added to only one of the lists before
// them fails to compile.
static_assert(kOptions[kFeet].long_name == "feet");
static_assert(kOptions[kAnswerUnit].long_name == "answer-unit");
static_assert(kOptions[kLimit].long_name == "limit");

// Gives the full name even where the user typed an abbreviation.
std::string Name(std::size_t option) {
  return "--" + std::string(kOptions[option].long_name);
}

// The whole value has to be digits: "3x", "-1" and an empty value are refused. Zero is refused
// too, because a column of zero stands for one that was not given. On failure `column` is left as
// it was.
std::string ReadColumn(std::size_t option, std::string_view value, std::size_t& column) {
  std::uint64_t k = 0;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), k);
  if (ec != std::errc{} || end != value.data() + value.size() || k < 1 || k > 1000000)
    return Name(option) + " takes a column number from 1 to 1000000, not " + QuotedText(value);
  column = static_cast<std::size_t>(k);
  return "";
}

// A decimal number of seconds, as from_chars reads one (no blank, no leading '+', no hex),
// which not every standard library offers for a double.
bool ReadSeconds(std::string_view value, double& seconds) {
  // The character filter keeps out words such as "inf" and "nan", hex and leading blanks, which
  // strtod would accept. A minus sign gets through, and the caller's range check turns negative
  // numbers away.
  if (value.empty() || value.find_first_not_of("0123456789.eE+-") != std::string_view::npos ||
      value[0] == '+' || value[0] == 'e' || value[0] == 'E')
    return false;
  // A string_view need not end in a null character, which strtod relies on, hence the copy.
  const std::string text(value);
  char* end = nullptr;
  seconds = std::strtod(text.c_str(), &end);
  // Stopping short means trailing text, as in "1e" or "1-2", and fails; so does a lone "-", where
  // nothing is converted.
  return end == text.c_str() + text.size();
}

// --stock=LENGTH[:COUNT][:COST]: no COUNT, or an empty one, for as many as needed.
std::string ReadStock(std::string_view value, const ondrel::core::ReadOptions& read,
                      ondrel::core::plan::Stock& stock, bool& costed) {
  // "96:4:12.50" gives count 4 and cost 12.50, and "96::12.50" an empty count with the same cost.
  // Only the first two colons split, so a third one stays in the cost field for ReadStockFields to
  // judge.
  const std::size_t first = value.find(':');
  std::string_view count, cost;
  if (first != std::string_view::npos) {
    const std::string_view rest = value.substr(first + 1);
    const std::size_t second = rest.find(':');
    count = rest.substr(0, second);
    if (second != std::string_view::npos) cost = rest.substr(second + 1);
  }
  return ReadStockFields("--stock", value.substr(0, first), count, cost, read, stock, costed);
}

}  // namespace

// Returns an empty string on success or for a help or version request, so callers need to look at
// `help` and `version` before using the rest. On an error `o` may be partly filled.
std::string ParsePlanOptions(const std::vector<std::string_view>& arguments,
                             const FileReader& read_file, PlanOptions& o) {
  ondrel::core::OptionParser parser(kOptions, arguments, {.abbreviations = true});
  // Owns the rebuilt words, since the converter's parser is given only views of them.
  std::vector<std::string> forwarded;
  std::vector<std::pair<std::size_t, std::string>> later;  // read once the unit is known
  bool delimiterGiven = false, formatGiven = false;
  std::vector<std::string> operands;
  for (auto read = parser.Next(); read.kind != ondrel::core::ArgumentKind::End;
       read = parser.Next()) {
    using ondrel::core::ArgumentKind;
    using ondrel::core::OptionFault;
    if (read.kind == ArgumentKind::Operand) {
      // Counted only after the loop, so a surplus file name does not hide a later --help or a
      // faulty option.
      operands.emplace_back(read.value);
      continue;
    }
    if (read.kind == ArgumentKind::Fault) {
      switch (read.fault) {
        case OptionFault::Ambiguous:
          // An ambiguous name matches no single option, so the text as typed is quoted instead of
          // a table name.
          return "option '--" + std::string(read.name) + "' is ambiguous";
        case OptionFault::MissingValue:
          return "option '" + Name(read.option) + "' needs a value";
        case OptionFault::UnexpectedValue:
          return "option '" + Name(read.option) + "' takes no value";
        default:
          return "unknown option '" + std::string(read.argument) + "'";
      }
    }
    const std::string_view value = read.value;
    std::string problem;
    switch (static_cast<OptionName>(read.option)) {
      case kLength:
        problem = ReadColumn(read.option, value, o.list.length_column);
        break;
      case kQty:
        problem = ReadColumn(read.option, value, o.list.qty_column);
        break;
      case kLabel:
        problem = ReadColumn(read.option, value, o.list.label_column);
        break;
      case kHeader:
        o.list.header = true;
        break;
      case kDelimiter:
        // Remembered apart from the forwarded word, because it also decides whether --csv is
        // implied and whether --length is required.
        delimiterGiven = true;
        forwarded.push_back("--delimiter=" + std::string(value));
        break;
      case kStock:
      case kStockCsv:
      case kKerf:
      case kTrim:
      case kKeep:
        // Kept as text in the order given, so that --unit may come after --kerf on the command
        // line. Repeated stocks add up, while for a repeated --kerf, --trim or --keep the last one
        // stands.
        later.push_back({read.option, std::string(value)});
        break;
      case kTimeLimit: {
        double s = 0;
        // Written as !(s > 0) so that anything not above zero fails, and an exponent too large for
        // a double ends up above the upper limit.
        if (!ReadSeconds(value, s) || !(s > 0) || s > 86400)
          problem = "--time-limit takes seconds above 0 and up to 86400, not " +
                    ondrel::core::QuotedText(value);
        o.seconds = s;
        break;
      }
      case kFormat:
        // Set even for --format=text, which is otherwise the same as giving nothing, so that the
        // clash with --summary is still noticed.
        formatGiven = true;
        if (value == "csv") {
          o.format = Format::Csv;
        } else if (value == "text") {
          o.format = Format::Text;
        } else {
          problem = "--format takes text or csv, not " + ondrel::core::QuotedText(value);
        }
        break;
      case kSummary:
        o.summary = true;
        break;
      case kSkipBad:
        o.skip_bad = true;
        break;
      case kHelp:
        // Returns at once, so a missing --stock or a fault in a later word is not reported; a
        // fault in an earlier word still is.
        o.help = true;
        return "";
      case kVersion:
        o.version = true;
        return "";
      case kFeet:
        // A flag has to be passed on without a value. Another flag for the converter would need
        // its own case like this one, since the default case appends "=" and a value.
        forwarded.push_back(Name(read.option));
        break;
      default:
        forwarded.push_back(Name(read.option) + "=" + std::string(value));
        break;
    }
    if (!problem.empty()) return problem;
  }
  // The output options, and the delimiter, as ondrel-convert reads them (its delimiter goes
  // with --csv, which is ours to imply).
  std::vector<std::string_view> words;
  // Named rather than written in place because `words` holds a view of it until the parse is done.
  const std::string csv = "--csv=1";
  if (delimiterGiven) words.push_back(csv);
  // The views point into `forwarded`, which must not grow from here on.
  for (const std::string& w : forwarded) words.push_back(w);
  const ondrel::core::ConvertOptionsResult parsed = ondrel::core::ParseConvertOptions(words);
#if defined(__cpp_exceptions)
  // A failed allocation inside is the caller's to hear of, as every other one here is; built
  // without exceptions there is none to hear of, since the failure ends the program.
  if (parsed.ec == ondrel::core::Errc::OutOfMemory) throw std::bad_alloc();
#endif
  if (!parsed) return parsed.reason;
  const ondrel::core::ConvertOptions& convert = parsed.options;
  // These have to be in place before the loop below, which reads lengths with `o.list.read` and
  // the stock file with `o.list.delimiter`.
  o.output = ondrel::core::SettingsOf(convert);
  o.list.read = convert.read;
  o.list.delimiter = convert.delimiter;

  // The default goes in before the loop so that a --kerf given replaces it. The help text states
  // the same value and has to change with it.
  o.kerf = ondrel::core::MakeRational(false, 1, 8);
  // Runs in step with `o.stock`, one entry for each stock, so `o` must come in with no stock in
  // it.
  std::vector<bool> costs;  // whether each stock has a cost
  for (const auto& [option, value] : later) {
    std::string problem;
    switch (option) {
      case kStock: {
        ondrel::core::plan::Stock stock;
        bool costed = false;
        problem = ReadStock(value, o.list.read, stock, costed);
        // Both lists grow together and only for a stock that was read without a problem.
        if (problem.empty()) {
          o.stock.push_back(stock);
          costs.push_back(costed);
        }
        break;
      }
      case kStockCsv: {
        std::string text;
        // The reader returns its own message on failure, and an empty one lets the text go on to
        // be parsed.
        problem = read_file(value, text);
        if (problem.empty())
          problem = ReadStockList(value, text, o.list.delimiter, o.list.read, o.stock, costs);
        break;
      }
      case kKerf:
        problem = ReadLengthValue("--kerf", value, o.list.read, o.kerf);
        break;
      case kTrim:
        problem = ReadLengthValue("--trim", value, o.list.read, o.trim);
        break;
      case kKeep:
        problem = ReadLengthValue("--keep", value, o.list.read, o.keep);
        break;
      default:
        break;
    }
    if (!problem.empty()) return problem;
  }
  // Has to come before `costs.front()`, which needs at least one entry.
  if (o.stock.empty()) return "give at least one --stock=LENGTH[:COUNT][:COST]";
  // The first stock decides, and any other that differs is an error: costs for only some boards
  // could not be compared.
  o.costed = costs.front();
  for (const bool costed : costs)
    if (costed != o.costed) return "give a cost with every stock or with none";
  if (operands.size() > 1) return "give one cut list file at most";
  if (!operands.empty()) o.file = operands[0];
  // Without a length column the list is plain lines, where these CSV options would have no effect,
  // so they are refused rather than ignored.
  if (o.list.length_column == 0 &&
      (o.list.qty_column || o.list.label_column || o.list.header || delimiterGiven))
    return "--qty, --label, --header and --delimiter need --length";
  if (o.summary && formatGiven) return "give only one of --summary and --format";
  return "";
}

// The raw string keeps line breaks and quotes as typed, so the layout here is the layout on
// screen. Defaults and limits in it are plain text and do not follow the code.
std::string PlanHelpText() {
  return R"HELP(Usage: ondrel-plan --stock=LENGTH[:COUNT][:COST] [OPTIONS] [FILE]
Plan the cuts of a cut list from stock boards: the least cost (the fewest boards when no cost
is given), exactly, with the saw's kerf, and the proof that no plan does better. Among plans of
that cost, the fewest boards, then the longest offcut kept, then one pattern cut again and
again. The cut list is FILE, or standard input: one length a line, or CSV with --length.

The cut list:
  --length=K             read CSV: the part's length is column K
  --qty=J                how many of the part, column J (an empty field is one)
  --label=L              the part's name, column L
  --header               the first record is a header
  --delimiter=C          the field delimiter: , (default), ; or tab, or any one character
                         but a quote
  --skip-bad             plan without the parts that cannot be read, naming each

The stock and the saw:
  --stock=LENGTH[:COUNT][:COST]
                         a stock length, repeatable: COUNT on hand (none: as many as
                         needed), COST of one board (give it for every stock or for none);
                         an offcut on hand is a stock with a count
  --stock-csv=FILE       more stock, one CSV record each: LENGTH[,COUNT[,COST]], in the
                         delimiter of --delimiter, without a header
  --kerf=LENGTH          the width of a cut (default 1/8")
  --trim=LENGTH          squared off one end of each board first, with its own kerf; every
                         mark is measured from the squared end
  --keep=LENGTH          the shortest offcut worth keeping
  --time-limit=SECONDS   stop the search then, with the best plan and its bound (default 10)

The answer:
  --format=text|csv      the plan for the saw (default), or one CSV record a cut:
                         board,stock,position,length,label
  --summary              one line: boards=N lower_bound=M cost=C waste=W seconds=S
  --limit=L, --step=N, --decimal=P, --round=nearest|down|up, --feet, --unit=UNIT,
  --answer-unit=UNIT, --decimal-separator=,
                         how lengths are read and written, as ondrel-convert has them
  --help                 show this help and exit
  --version              show the version and exit

Lengths are in shop notation (5' 3-1/2", 1219.2 mm, 45 3/16) and read exactly. A board holds
parts whose lengths plus one kerf each fit its length plus one kerf: no kerf after a part that
ends at the board's end.

A part that cannot be read gets LINE:COLUMN: message on standard error, and nothing is
planned unless --skip-bad is given. Exit status: 0 with a plan, 1 when there is none (a fault
in the list, a part longer than every stock, too little stock), 2 for a usage error.
)HELP";
}

// Takes the parts by value so that a caller can move a long list in; the stock is copied and the
// options stay usable. No progress callback is set here, so a caller who wants one adds it to the
// problem before solving.
Problem ProblemOf(const PlanOptions& options, std::vector<Part> parts) {
  Problem problem;
  problem.parts = std::move(parts);
  problem.stock = options.stock;
  problem.kerf = options.kerf;
  problem.trim = options.trim;
  problem.keep = options.keep;
  problem.costed = options.costed;
  problem.seconds = options.seconds;
  return problem;
}

}  // namespace plan
}  // namespace v4
}  // namespace ondrel::core
