/*
 * Turns the command line into an Options value, or into a one-line reason why it cannot be used.
 * ParseOptions walks the words once, widens each shortened option name to its full form and hands
 * the value to a check for that option; the first problem ends the walk. Rules that involve two
 * options wait until the walk is over, because words may come in any order. A caller reads the
 * options after an empty reason, since a failed parse can leave them partly filled.
 */
#include "tools/convert/options.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

namespace convert {
namespace {

// A whole number of at most ten digits and nothing else; false otherwise.
bool ParseCount(std::string_view text, std::uint64_t& value) {
  // Ten digits stay below 10^10, so the sum below cannot overflow 64 bits. Leading zeros count
  // towards the ten: "0000000064" gives 64, one more zero is refused.
  if (text.empty() || text.size() > 10) return false;
  value = 0;
  for (const char c : text) {
    // Signs, spaces and points fail here too. By then `value` may hold the digits before them, 12
    // for "12x", so callers use it after a true result.
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  return true;
}

// The value that `name` stands for in `table`; false, leaving `value` as it was, for a name the
// table does not hold.
template <typename Value, std::size_t N>
bool Lookup(std::string_view name, const std::pair<std::string_view, Value> (&table)[N],
            Value& value) {
  for (const auto& [key, entry] : table) {
    if (key == name) {
      value = entry;
      return true;
    }
  }
  return false;
}

// Checks and stores one of the three modes, which share a single amount in the choice. A second
// mode is refused even when it repeats the first, as in "--limit=8 --limit=16".
std::string SetMode(Options& o, bool& modeGiven, shop::Mode mode, std::string_view name,
                    std::string_view arg) {
  if (modeGiven) return "give only one of --limit, --step and --decimal";
  modeGiven = true;
  std::uint64_t v = 0;
  const bool places = mode == shop::Mode::Decimal;
  // Zero places is a valid decimal, while a limit or step starts at 2.
  const std::uint64_t low = places ? 0 : 2;
  const std::uint64_t high = places ? shop::kMaxPlaces : shop::kMaxAmount;
  // ParseCount lets through numbers up to 9999999999, more than 32 bits hold, so the range test
  // has to come before the cast below.
  if (!ParseCount(arg, v) || v < low || v > high) {
    return "--" + std::string(name) + " takes a whole number from " + std::to_string(low) + " to " +
           std::to_string(high) + ", not '" + std::string(arg) + "'";
  }
  o.choice.mode = mode;
  o.choice.amount = static_cast<std::uint32_t>(v);
  return "";
}

// A new option needs its name here and a branch in ParseOptions. Without the entry it would work
// when spelled in full but not when shortened; without the branch it would be reported as unknown.
constexpr std::string_view kNames[] = {
    "limit", "step", "decimal", "round", "unit",   "decimal-separator", "csv", "feet",
    "error", "tsv",  "header",  "help",  "version"};

// The option a name stands for: itself, or the one option it is a prefix of, as GNU programs
// take "--lim=64" for "--limit=64". Empty when it names none; `ambiguous` when several.
std::string_view FullName(std::string_view name, bool& ambiguous) {
  ambiguous = false;
  std::string_view found;
  for (const std::string_view full : kNames) {
    // An exact name wins at once, so "decimal" is not ambiguous although "decimal-separator"
    // starts with it.
    if (full == name) return full;
    // An empty name, as in "--=5", is a prefix of everything; the test makes it unknown instead of
    // ambiguous.
    if (!name.empty() && full.substr(0, name.size()) == name) {
      // True from the second match on: "he" finds "header", then "help", and is ambiguous, while
      // "st" finds "step" alone.
      ambiguous = !found.empty();
      found = full;
    }
  }
  return ambiguous ? std::string_view() : found;
}

}  // namespace

std::string ParseOptions(int argc, const char* const* argv, Options& o) {
  bool modeGiven = false;
  bool optionsEnd = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // An empty word and a lone "-" count as values. Values and options may be mixed until "--",
    // after which every word is a value.
    if (optionsEnd || arg.size() < 2 || arg[0] != '-') {
      o.values.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnd = true;
      continue;
    }
    if (arg[1] != '-') {
      // "-3.5" gets the hint about "--", "-x" does not.
      const bool number = (arg[1] >= '0' && arg[1] <= '9') || arg[1] == '.';
      return "unknown option '" + std::string(arg) + "'" +
             (number ? " (a negative VALUE goes after --)" : "");
    }
    std::string_view name = arg.substr(2), value;
    bool hasValue = false;
    // The first '=' splits the word. "--unit=" has a value, an empty one, so the next word is not
    // taken in its place.
    if (const auto eq = name.find('='); eq != std::string_view::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      hasValue = true;
    }
    bool ambiguous = false;
    // From here on the comparisons and messages use the full name, even if "--lim" was typed. A
    // name that matches nothing stays as typed and reaches the last branch.
    if (const std::string_view full = FullName(name, ambiguous); !full.empty()) {
      name = full;
    } else if (ambiguous) {
      return "option '--" + std::string(name) + "' is ambiguous";
    }
    // Takes the next word whatever it looks like: "--limit --feet" tries "--feet" as the number
    // and is refused. Advancing `i` keeps the loop from reading that word again.
    const auto needValue = [&]() -> std::string {
      if (hasValue) return "";
      if (i + 1 >= argc) return "option '--" + std::string(name) + "' needs a value";
      value = argv[++i];
      hasValue = true;
      return "";
    };
    const auto noValue = [&]() -> std::string {
      return hasValue ? "option '--" + std::string(name) + "' takes no value" : "";
    };
    std::string problem;
    if (name == "limit" || name == "step" || name == "decimal") {
      problem = needValue();
      if (problem.empty()) {
        const shop::Mode mode = name == "limit"  ? shop::Mode::Limit
                                : name == "step" ? shop::Mode::Step
                                                 : shop::Mode::Decimal;
        problem = SetMode(o, modeGiven, mode, name, value);
      }
    } else if (name == "round") {
      problem = needValue();
      if (problem.empty()) {
        static constexpr std::pair<std::string_view, shop::Rounding> kRoundings[] = {
            {"nearest", shop::Rounding::Nearest},
            {"down", shop::Rounding::Down},
            {"up", shop::Rounding::Up}};
        // A repeated --round or --unit replaces the earlier one, unlike a repeated mode.
        if (!Lookup(value, kRoundings, o.choice.rounding))
          problem = "--round takes nearest, down or up, not '" + std::string(value) + "'";
      }
    } else if (name == "unit") {
      problem = needValue();
      if (problem.empty()) {
        static constexpr std::pair<std::string_view, shop::Unit> kUnits[] = {
            {"in", shop::Unit::Inch},
            {"ft", shop::Unit::Foot},
            {"mm", shop::Unit::Millimetre},
            {"cm", shop::Unit::Centimetre},
            {"m", shop::Unit::Metre}};
        if (!Lookup(value, kUnits, o.read.unit))
          problem = "--unit takes mm, cm, m, in or ft, not '" + std::string(value) + "'";
      }
    } else if (name == "decimal-separator") {
      problem = needValue();
      if (problem.empty()) {
        if (value == "." || value == ",") {
          o.read.decimal_separator = value[0];
        } else {
          problem = "--decimal-separator takes . or , not '" + std::string(value) + "'";
        }
      }
    } else if (name == "csv") {
      problem = needValue();
      std::uint64_t k = 0;
      if (problem.empty() && (!ParseCount(value, k) || k < 1 || k > 1000000)) {
        problem = "--csv takes a column number from 1 to 1000000, not '" + std::string(value) + "'";
      }
      // Zero is kept for "not given", which is why columns start at 1. A refused number is stored
      // as well, but the return below ends parsing before the column is used.
      o.csv_column = static_cast<std::size_t>(k);
    } else if (name == "feet") {
      problem = noValue();
      o.feet = true;
    } else if (name == "error") {
      problem = noValue();
      o.error = true;
    } else if (name == "tsv") {
      problem = noValue();
      o.tsv = true;
    } else if (name == "header") {
      problem = noValue();
      o.header = true;
    } else if (name == "help" || name == "version") {
      // As GNU programs do: the rest of the command line is not looked at.
      problem = noValue();
      (name == "help" ? o.help : o.version) = problem.empty();
      // Returning here also skips the checks after the loop, so "--csv=2 --tsv --help" shows the
      // help. A problem in an earlier word has already been returned, so "--bogus --help" is still
      // an error.
      if (problem.empty()) return "";
    } else {
      problem = "unknown option '--" + std::string(name) + "'";
    }
    if (!problem.empty()) return problem;
  }
  // These checks need the whole command line: in "5 --csv=2" the value comes before the option
  // that rules it out.
  if (o.csv_column != 0 && !o.values.empty()) return "--csv reads standard input: give no VALUE";
  if (o.csv_column != 0 && o.tsv) return "give only one of --csv and --tsv";
  if (o.header && o.csv_column == 0) return "--header needs --csv";
  return "";
}

std::string UsageMessage(const std::string& problem) {
  return "ondrel-convert: " + problem + "; try 'ondrel-convert --help'";
}

// The ranges are written out by hand here, while SetMode builds its messages from shop::kMaxAmount
// and shop::kMaxPlaces; a change to either constant has to be repeated in this text.
std::string HelpText() {
  return R"(Usage: ondrel-convert [OPTIONS] [VALUE ...]
Convert lengths in shop notation to exact fractions, feet and inches, or decimals.
With VALUEs, write one answer line for each; without, read standard input, one value a
line, and write one answer line for every input line, as it goes.

Mode (one of them; the default is --limit=100):
  --limit=L              the best fraction with denominator at most L (2 to 2147483647)
  --step=N               the nearest multiple of 1/N (2 to 2147483647), reduced
  --decimal=P            a decimal with P places (0 to 18)
  --round=nearest|down|up
                         nearest (default; a tie goes to the smaller denominator in limit
                         mode and away from zero otherwise), down (the largest candidate not
                         above the value) or up (the smallest not below it)

Reading and writing:
  --unit=mm|cm|m|in|ft   the unit of a value that names none (default in)
  --decimal-separator=,  read and write ',' as the decimal separator instead of '.'
  --feet                 write feet and inches, 5' 3 1/2"
  --error                append a tab and the signed difference answer - value,
                         in inches and in millimetres
  --tsv                  write the input, a tab, then the answer
  --csv=K                read CSV from standard input, convert column K of every record and
                         append the answer as a new last column; every other byte passes
  --header               with --csv, the first record is a header: append "fraction" or
                         "decimal" to it
  --help                 show this help and exit
  --version              show the version and exit
  --                     end the options, so that a negative VALUE can follow

Values: a decimal (3.5, .5, 3.), a fraction (7/8), a mixed number (3 1/2, 3-1/2) or a
vulgar fraction (1/2 as one character, 3 and one of them), with an optional sign, in inches
(", in, inch, inches), feet (', ft, foot, feet, and feet with inches: 5' 3-1/2"),
millimetres (mm), centimetres (cm) or metres (m); every answer is in inches. Each number
may have 18 digits. Every value is read exactly, and every answer is exact.

A value that cannot be read gets an empty answer line and a message on standard error,
LINE:COLUMN: message (LINE is the input line, the CSV record's first line or the VALUE's
position; COLUMN counts characters from 1, from the start of the record for CSV).

Exit status: 0 when every value converted, 1 when at least one was rejected or the output
could not be written, 2 for a usage error.
)";
}

}  // namespace convert
