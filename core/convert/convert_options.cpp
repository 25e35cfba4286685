/*
 * Turns the arguments of ondrel-convert into a ConvertOptions, or into a reason why they cannot be
 * used. ParseConvertOptions runs ParseInto inside WithinMemory; ParseInto takes arguments one by
 * one from an OptionParser, passes each option to Apply and each parser fault to FaultReason, and
 * checks combinations of options once the loop is over. An empty reason means success throughout,
 * so a new failure path must return some text. The OptionName values index kOptions, which ties
 * the parser's answers to the cases in Apply. The remaining functions supply the help text, the
 * settings for converting a value and the printed form of a reason.
 */
#include "ondrel/core/convert_options.h"

#include <array>
#include <cstdint>
#include <new>
#include <utility>

#include "ondrel/core/errc.h"
#include "ondrel/core/option_parser.h"

namespace ondrel::core {
// Callers write ondrel::core::Name without v4, while the linker sees v4 in the symbol names, so
// libraries built with different version namespaces do not mix unnoticed.
inline namespace v4 {
namespace {

// A whole number of at most ten digits and nothing else; false otherwise.
bool ParseCount(std::string_view text, std::uint64_t& value) {
  // Ten digits give at most 9,999,999,999, far below the 64-bit limit, so the loop cannot overflow
  // and needs no check of its own. Leading zeros count towards the ten: "007" reads as 7, but
  // eleven characters are refused whatever their value.
  if (text.empty() || text.size() > 10) return false;
  value = 0;
  for (const char c : text) {
    // A sign, a blank or a decimal point fails here too. By then `value` may hold the digits
    // before it ("12x" leaves 12), so callers must use it only after a true result.
    if (c < '0' || c > '9') return false;
    // "305" goes through 3, 30 and 305.
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  return true;
}

// The value that `name` stands for in `table`; false, leaving `value` as it was, for a name the
// table does not hold.
template <typename Value, std::size_t N>
bool Lookup(std::string_view name, const std::pair<std::string_view, Value> (&table)[N],
            Value& value) {
  // The match is exact, including case: "MM" does not find "mm". A linear search is enough for
  // tables of three to five entries, and N comes from the array itself, so a table can grow
  // without a count to update.
  for (const auto& [key, entry] : table) {
    if (key == name) {
      value = entry;
      return true;
    }
  }
  return false;
}

// Each enumerator is the position of its option in kOptions, so both lists must keep the same
// order and a new option goes into both at the same place. The enum is unscoped so that its names
// can index the array and be compared with ReadArgument::option without a cast.
enum OptionName : std::size_t {
  kLimit,
  kStep,
  kDecimal,
  kRound,
  kUnit,
  kDecimalSeparator,
  kCsv,
  kFeet,
  kError,
  kTsv,
  kHeader,
  kHelp,
  kVersion,
  kDelimiter,
  kCalc,
  kSum,
  kQty,
  kAnswerUnit,
};

constexpr std::array kOptions{
    ValuedOption("limit"), ValuedOption("step"),      ValuedOption("decimal"),
    ValuedOption("round"), ValuedOption("unit"),      ValuedOption("decimal-separator"),
    ValuedOption("csv"),   FlagOption("feet"),        FlagOption("error"),
    FlagOption("tsv"),     FlagOption("header"),      FlagOption("help"),
    FlagOption("version"), ValuedOption("delimiter"), FlagOption("calc"),
    FlagOption("sum"),     ValuedOption("qty"),       ValuedOption("answer-unit"),
};
// These four checks stop the build when an entry is added to or removed from only one of the lists
// ahead of them. They pin only their own positions; the order of the other entries has to be kept
// by hand.
static_assert(kOptions[kVersion].long_name == "version");
static_assert(kOptions[kDelimiter].long_name == "delimiter");
static_assert(kOptions[kQty].long_name == "qty");
static_assert(kOptions[kAnswerUnit].long_name == "answer-unit");

// Handles the three mode options, which differ only in range and in the field they set.
// `modeGiven` belongs to ParseInto and lasts for one command line, so a second mode option is
// refused even when it repeats the first, as in --limit=8 --limit=16. `name` is used only for the
// message.
std::string SetMode(ConvertOptions& o, bool& modeGiven, Mode mode, std::string_view name,
                    std::string_view arg) {
  if (modeGiven) return "give only one of --limit, --step and --decimal";
  modeGiven = true;
  std::uint64_t v = 0;
  const bool places = mode == Mode::Decimal;
  const std::uint64_t low = places ? 0 : 1;  // a limit or step of 1 gives whole inches
  // Zero is a valid number of places but not a valid denominator: --decimal=0 passes with low 0,
  // while --step=0 fails with low 1.
  const std::uint64_t high = places ? kMaxPlaces : kMaxDenominator;
  // The order matters: `v` is compared with the range only once ParseCount has accepted the text.
  if (!ParseCount(arg, v) || v < low || v > high) {
    return "--" + std::string(name) + " takes a whole number from " + std::to_string(low) + " to " +
           std::to_string(high) + ", not " + QuotedText(arg);
  }
  o.choice.mode = mode;
  // ParseCount alone admits ten-digit numbers that 32 bits cannot hold, such as 9999999999, so
  // this narrowing has to stay after the range check.
  const auto value = static_cast<std::uint32_t>(v);
  // Only the chosen mode's field is written; the other two keep the values they had in
  // ConvertOptions.
  switch (mode) {
    case Mode::Limit:
      o.choice.limit = value;
      break;
    case Mode::Step:
      o.choice.step = value;
      break;
    case Mode::Decimal:
      o.choice.places = value;
      break;
  }
  return "";
}

// The reason for an option that could not be read. A word with one dash is never an option
// here, and one that starts like a number is most likely a negative VALUE.
std::string FaultReason(const ReadArgument& read) {
  // A fault need not belong to a known option, so the index is checked before it is used; `full`
  // is then empty, and only the two cases about a missing or unexpected value put it into a
  // message.
  const std::string full(read.option < kOptions.size() ? kOptions[read.option].long_name : "");
  switch (read.fault) {
    case OptionFault::Ambiguous: {
      // As getopt words it: every long name that the abbreviation begins.
      std::string reason =
          "option " + QuotedText("--" + std::string(read.name)) + " is ambiguous; possibilities:";
      for (const OptionEntry& entry : kOptions) {
        // `name` carries no dashes, as long_name does not. For "he" the loop adds '--header' and
        // '--help', in table order.
        if (entry.long_name.starts_with(read.name))
          reason += " '--" + std::string(entry.long_name) + "'";
      }
      return reason;
    }
    case OptionFault::MissingValue:
      return "option '--" + full + "' needs a value";
    case OptionFault::UnexpectedValue:
      return "option '--" + full + "' takes no value";
    case OptionFault::None:
    case OptionFault::Unknown:
      break;
  }
  // Indexing at 1 requires an argument of at least two characters. With two dashes the message
  // quotes the name rather than the whole argument.
  if (read.argument[1] == '-') return "unknown option " + QuotedText("--" + std::string(read.name));
  const char first = read.argument[1];
  // "-5" and "-.5" get the hint about --, "-x" does not.
  const bool number = (first >= '0' && first <= '9') || first == '.';
  return "unknown option " + QuotedText(read.argument) +
         (number ? " (a negative VALUE goes after --)" : "");
}

// Applies one option that was read; returns the reason when its value is out of range.
std::string Apply(const ReadArgument& read, ConvertOptions& o, bool& modeGiven) {
  const std::string_view value = read.value;
  // There is no default case, so a compiler that warns about unhandled enumerators can point out
  // an option added to OptionName but not here.
  switch (static_cast<OptionName>(read.option)) {
    case kLimit:
      return SetMode(o, modeGiven, Mode::Limit, "limit", value);
    case kStep:
      return SetMode(o, modeGiven, Mode::Step, "step", value);
    case kDecimal:
      return SetMode(o, modeGiven, Mode::Decimal, "decimal", value);
    case kRound: {
      static constexpr std::pair<std::string_view, Rounding> kRoundings[] = {
          {"nearest", Rounding::Nearest}, {"down", Rounding::Down}, {"up", Rounding::Up}};
      // Lookup writes straight into the options and only on a match. Unlike a mode, --round may be
      // repeated, and the last one wins.
      if (Lookup(value, kRoundings, o.choice.rounding)) return "";
      return "--round takes nearest, down or up, not " + QuotedText(value);
    }
    case kUnit: {
      static constexpr std::pair<std::string_view, Unit> kUnits[] = {{"in", Unit::Inch},
                                                                     {"ft", Unit::Foot},
                                                                     {"mm", Unit::Millimetre},
                                                                     {"cm", Unit::Centimetre},
                                                                     {"m", Unit::Metre}};
      if (Lookup(value, kUnits, o.read.unit)) return "";
      return "--unit takes mm, cm, m, in or ft, not " + QuotedText(value);
    }
    case kAnswerUnit: {
      // Feet are missing on purpose from this table: "ft" is accepted by --unit and refused here,
      // as the message says.
      static constexpr std::pair<std::string_view, Unit> kAnswerUnits[] = {{"in", Unit::Inch},
                                                                           {"mm", Unit::Millimetre},
                                                                           {"cm", Unit::Centimetre},
                                                                           {"m", Unit::Metre}};
      if (Lookup(value, kAnswerUnits, o.answer_unit)) return "";
      return "--answer-unit takes mm, cm, m or in, not " + QuotedText(value);
    }
    case kDecimalSeparator:
      if (value == "." || value == ",") {
        o.read.decimal_separator = value[0];
        return "";
      }
      return "--decimal-separator takes . or , not " + QuotedText(value);
    case kCsv: {
      std::uint64_t k = 0;
      // Columns count from 1, which leaves 0 free to mean in ParseInto that the option was not
      // given.
      if (!ParseCount(value, k) || k < 1 || k > 1000000)
        return "--csv takes a column number from 1 to 1000000, not " + QuotedText(value);
      o.csv_column = static_cast<std::size_t>(k);
      return "";
    }
    case kFeet:
      o.feet = true;
      return "";
    case kError:
      o.error = true;
      return "";
    case kTsv:
      o.tsv = true;
      return "";
    case kHeader:
      o.header = true;
      return "";
    case kHelp:
      o.help = true;
      return "";
    case kVersion:
      o.version = true;
      return "";
    case kDelimiter:
      // As Python's csv module and csvkit take it: one character, "tab" for a tab. A byte of
      // its own, so ASCII: a byte above it would cut a UTF-8 character in two.
      if (value == "tab") {
        o.delimiter = '\t';
        return "";
      }
      // The size is tested first, so an empty value is refused without reading value[0]. The cast
      // matters where char is signed: byte 0xC3 would be negative there and pass as less than
      // 0x80. Quote, CR and LF have their own meaning in CSV, and CsvColumnReader::ReadWhole
      // declines them as delimiters as well.
      if (value.size() == 1 && static_cast<unsigned char>(value[0]) < 0x80 && value[0] != '"' &&
          value[0] != '\r' && value[0] != '\n') {
        o.delimiter = value[0];
        return "";
      }
      return "--delimiter takes tab or one ASCII character other than '\"', CR and LF, not " +
             QuotedText(value);
    case kCalc:
      o.calc = true;
      return "";
    case kSum:
      o.sum = true;
      return "";
    case kQty: {
      std::uint64_t j = 0;
      if (!ParseCount(value, j) || j < 1 || j > 1000000)
        return "--qty takes a column number from 1 to 1000000, not " + QuotedText(value);
      o.qty_column = static_cast<std::size_t>(j);
      return "";
    }
  }
  return "";
}

// The reason for a usage fault in `arguments`, or "" when there is none.
std::string ParseInto(std::span<const std::string_view> arguments, ConvertOptions& o) {
  // A separate flag is needed because the delimiter character alone cannot show whether
  // --delimiter was given: naming the default one leaves the same value as leaving the option out.
  bool modeGiven = false, delimiterGiven = false;
  OptionParser parser(kOptions, arguments, {.abbreviations = true});
  // The first fault ends the parse, so at most one reason is reported, and `o` keeps whatever was
  // read before it.
  for (ReadArgument read = parser.Next(); read.kind != ArgumentKind::End; read = parser.Next()) {
    if (read.kind == ArgumentKind::Operand) {
      o.values.emplace_back(read.value);
      continue;
    }
    if (read.kind == ArgumentKind::Fault) return FaultReason(read);
    if (read.option == kDelimiter) delimiterGiven = true;
    if (std::string problem = Apply(read, o, modeGiven); !problem.empty()) return problem;
    // As GNU programs do: the rest of the command line is not looked at.
    if (o.help || o.version) return "";
  }
  // Combinations are checked only after the loop, because options may come in any order: --qty=3
  // may stand before the --csv and --sum it needs. When several rules are broken, the first check
  // here decides the message.
  if (o.csv_column != 0 && !o.values.empty()) return "--csv reads standard input: give no VALUE";
  if (o.csv_column != 0 && o.tsv) return "give only one of --csv and --tsv";
  if (o.header && o.csv_column == 0) return "--header needs --csv";
  if (delimiterGiven && o.csv_column == 0) return "--delimiter needs --csv";
  if (o.qty_column != 0 && (o.csv_column == 0 || !o.sum)) return "--qty needs --csv and --sum";
  if (o.sum && o.tsv) return "give only one of --sum and --tsv";
  // A fraction or a tape mark is of inches; only a decimal is written in another unit.
  if (o.answer_unit != Unit::Inch && o.choice.mode != Mode::Decimal) {
    return "--answer-unit needs --decimal";
  }
  if (o.answer_unit != Unit::Inch && o.feet) return "give only one of --feet and --answer-unit";
  return "";
}

// The one place where the core meets an exception: a failed allocation of the parser's own
// strings, which the caller gets as Errc::OutOfMemory. Built without exceptions, as a program may
// build the core, such a failure ends the program as every allocation's does there.
template <class Work>
bool WithinMemory(Work work) {
#if defined(__cpp_exceptions)
  // Only bad_alloc becomes a false result. Any other exception leaves this function, and as both
  // callers are noexcept it would end the program.
  try {
    work();
  } catch (const std::bad_alloc&) {
    return false;
  }
#else
  work();
#endif
  return true;
}

}  // namespace

ConvertOptionsResult ParseConvertOptions(std::span<const std::string_view> arguments) noexcept {
  ConvertOptionsResult result;
  // A failure may strike halfway through, with some options set and some values stored, so the
  // result is reset before it is returned. The reason stays empty in that case, which means
  // callers must look at `ec` and not only at `reason`.
  if (!WithinMemory([&] { result.reason = ParseInto(arguments, result.options); })) {
    // What was read is dropped: an empty string or vector holds no memory.
    result.options = ConvertOptions();
    result.reason = std::string();
    result.ec = Errc::OutOfMemory;
    return result;
  }
  // The options read before the fault stay in the result, but they are incomplete and have not
  // passed the combination checks.
  if (!result.reason.empty()) result.ec = Errc::InvalidUsage;
  return result;
}

ConvertOptionsResult ParseConvertOptions(int argc, const char* const* argv) noexcept {
  std::vector<std::string_view> arguments;
  if (!WithinMemory([&] {
        // argv[0] is the program's name and is skipped. With argc 0 the range from argv + 1 to
        // argv + argc would run backwards, so the test guards that as well as the case without
        // arguments. The views point into the argv strings, which must stay alive and unchanged
        // during the parse.
        if (argc > 1) arguments.assign(argv + 1, argv + argc);
      })) {
    ConvertOptionsResult result;
    result.ec = Errc::OutOfMemory;
    return result;
  }
  return ParseConvertOptions(arguments);
}

std::string_view ConvertHelpText() noexcept {
  // A raw literal lets quotes and inch marks stand without escapes. The ranges in the text are
  // typed by hand, whereas SetMode builds its messages from kMaxPlaces and kMaxDenominator, so a
  // changed limit has to be changed here too. The text ends with its own newline.
  return R"HELP(Usage: ondrel-convert [OPTIONS] [VALUE ...]
Convert lengths in shop notation to exact fractions, feet and inches, or decimals.
With VALUEs, write one answer line for each; without, read standard input, one value a
line, and write one answer line for every input line, as it goes.

Mode (one of them; the default is --limit=100):
  --limit=L              the best fraction with denominator at most L (1 to 2147483647;
                         1 gives whole inches)
  --step=N               the nearest multiple of 1/N (1 to 2147483647), reduced
  --decimal=P            a decimal with P places (0 to 18)
  --round=nearest|down|up
                         nearest (default; a tie goes to the smaller denominator in limit
                         mode and away from zero otherwise), down (the largest candidate not
                         above the value) or up (the smallest not below it)

Reading and writing:
  --unit=mm|cm|m|in|ft   the unit of a value that names none (default in)
  --answer-unit=mm|cm|m|in
                         with --decimal, write the answer in that unit (default in)
  --decimal-separator=,  read and write ',' as the decimal separator instead of '.'
  --feet                 write feet and inches, 5' 3 1/2"
  --error                append a tab and the signed difference answer - value,
                         in inches and in millimetres
  --tsv                  write the input, a tab, then the answer
  --csv=K                read CSV from standard input, convert column K of every record and
                         append the answer as a new last column; every other byte passes
  --header               with --csv, the first record is a header: append "fraction" or
                         "decimal" to it
  --delimiter=C          with --csv, the field delimiter: , (default), ; or tab, or any
                         other one ASCII character but '"', CR and LF; a field that holds
                         it must be quoted. --delimiter=; --decimal-separator=, reads the
                         usual European spreadsheet export
  --calc                 read every value as an expression (see Expressions)
  --sum                  write one line only: the exact total of every value (of column K
                         with --csv, after the header with --header), rounded once; with
                         --error, its error. When a value cannot be read, nothing is written
  --qty=J                with --csv=K --sum: count each value as many times as the whole
                         number in column J says (an empty field counts once)
  --help                 show this help and exit
  --version              show the version and exit
  --                     end the options, so that a negative VALUE can follow

Values: a decimal (3.5, .5, 3.), a fraction (7/8), a mixed number (3 1/2, 3-1/2) or a
vulgar fraction (1/2 as one character, 3 and one of them), with an optional sign, in inches
(", in, inch, inches), feet (', ft, foot, feet, and feet with inches: 5' 3-1/2"),
millimetres (mm), centimetres (cm) or metres (m); every answer is in inches. Each number
may have 18 digits (zeros that end the places do not count). Every value is read exactly,
and every answer is exact. What word processors and drawings write reads too: the
no-break and thin spaces as blanks, ' ’ and ′ for feet, " ” and ″ for inches, in. and
ft. with their dot, the en dash and minus sign as the hyphen (1–1/2"), and the fraction
and division slashes as '/'. Refused, with a message: a tab inside a value (it separates
cells), an improper fraction after a whole number (3 7/2), a decimal comma without
--decimal-separator=, and an invisible or look-alike character, named by its code point
(U+200B). An empty or blank line gets an empty answer line and no message; a byte-order
mark that starts the input is dropped (with --csv it passes through).

With --csv the first record sets the width: a shorter record is padded with empty fields so
that its answer stands in the answer column, a longer one gets an empty answer and a
message at its first extra field; an empty field gets an empty answer, a blank line passes
as it is.

Expressions (--calc): after a value an operator stands between blanks, one or more on each
side: +; -, – or − (minus); *, × or x (times); / or ÷ (division). +, *, × and ÷ may also
stand with no blank on either side (1/2+1/4, 2×4). Without blanks -, x and / read as they do
without --calc (3-1/2 and 5'-3" are one value, 7/8 a fraction, 2x4 a name); a blank on one
side only (3 -1/2, 3 +1/2) is an error. At the start, after ( and after an operator, + and - are
the number's sign. Times and division bind before plus and minus, left to right; parentheses
group, at most 1000 deep. A value with a unit mark or word is a length, one without is a bare
number, and a length divided by a length is a ratio (how many fit). A bare number added to a
length, or divided by one, is in --unit; a bare number times a length is a count of them; a
length times a length, a ratio with a length added, and a ratio divided by a length are
errors. Every step is exact and only the result is rounded; a ratio is answered as a number,
without --feet and with only the first --error field. Division by zero is an error at its /.
  ondrel-convert --calc '3 - 1/2'                                 2 1/2 (3 1/2 without --calc)
  ondrel-convert --calc --feet '(4 ft 8 3/8 in + 4 ft 7 1/2 in) / 2'        4' 7 15/16"
  ondrel-convert --calc --round=down --decimal=0 '8 ft / (2 ft 7-3/8 in + 1/8 in)'      3

A value that cannot be read gets an empty answer line and a message on standard error,
LINE:COLUMN: message (LINE is the input line, the physical line of a CSV file or the
VALUE's position; COLUMN counts characters from 1 on that line). A line of standard input,
and with --csv the field converted or counted, holds at most 65,536 bytes: a longer one is
such a value ("line too long", "field too long"), echoed whole with --tsv and passed whole
with --csv.

Exit status: 0 when every value converted, 1 when at least one was rejected or the output
could not be written, 2 for a usage error. A reader that goes away (| head -1) ends the
program by SIGPIPE, silently, as other filters; with SIGPIPE ignored, that is status 1.
)HELP";
}

ConvertSettings SettingsOf(const ConvertOptions& o) noexcept {
  // The values are matched by position, so this order must follow the members of ConvertSettings;
  // feet, error and calc are neighbouring flags, and swapping two of them would still compile.
  return {o.choice, o.read, o.feet, o.error, o.calc, o.answer_unit};
}

std::string UsageLine(std::string_view reason) {
  // No newline is added. The string is built outside WithinMemory, so with exceptions enabled a
  // failed allocation reaches the caller as bad_alloc.
  return "ondrel-convert: " + std::string(reason) + "; try 'ondrel-convert --help'";
}

}  // namespace v4
}  // namespace ondrel::core
