// ondrel-plan's command line: its own options, and ondrel-convert's output options handed to
// the core's reader of them, so that each is spelt, checked and refused as there. Every face
// that plans from a command line (the program, the page) reads it here, so that the same words
// mean the same plan.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ondrel/core/convert_options.h"
#include "ondrel/core/plan/cut_list.h"
#include "ondrel/core/plan/plan.h"

namespace ondrel::core {
inline namespace v4 {
namespace plan {

enum class Format { Text, Csv };

// The option that reads what the core's message of a fault says cannot be read, named after it
// in ondrel-plan's words: its faults in the cut list, and its reasons for a length refused.
inline constexpr FaultHints kPlanHints{.decimal_comma = " needs --decimal-separator=,"};

struct PlanOptions {
  ListFormat list;
  std::vector<Stock> stock;
  bool costed = false;
  Rational kerf;  // 1/8" unless given
  Rational trim, keep;
  double seconds = 10;
  Format format = Format::Text;
  bool summary = false;
  bool skip_bad = false;
  ConvertSettings output;
  std::string file;  // the cut list; standard input when empty or "-"
  bool help = false, version = false;
};

// Reads the whole of a file a stock CSV names into `text`: "" when read, else why not. A face
// with no files says so in its own words.
using FileReader = std::function<std::string(const std::string& file, std::string& text)>;

// Fills `options` from the words after the program's name; on a usage fault returns its one-line
// reason, else "". Throws std::bad_alloc only.
std::string ParsePlanOptions(const std::vector<std::string_view>& words,
                             const FileReader& read_file, PlanOptions& options);

std::string PlanHelpText();

// The problem the options set for `parts`: their stock, kerf, trim, keep, costs and time limit.
Problem ProblemOf(const PlanOptions& options, std::vector<Part> parts);

}  // namespace plan
}  // namespace v4
}  // namespace ondrel::core
