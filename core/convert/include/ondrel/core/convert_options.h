// The options of ondrel-convert, read from a command line or from any list of words, and the
// text its --help prints: one table, so that every face that converts as ondrel-convert does
// reads the same spellings and refuses a fault with the same one-line reason. Nothing here
// throws, not even when memory runs out; a reason is plain English for the caller to print.
// Every call is re-entrant and shares nothing, so that threads may call them at once.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ondrel/core/chooser.h"
#include "ondrel/core/convert.h"
#include "ondrel/core/errc.h"
#include "ondrel/core/notation.h"

namespace ondrel::core {
inline namespace v4 {

struct ConvertOptions {
  Choice choice;                    // --limit=100 unless another mode is given
  ReadOptions read;                 // --unit, --decimal-separator
  Unit answer_unit = Unit::Inch;    // --answer-unit, with --decimal
  bool feet = false;                // --feet
  bool error = false;               // --error
  bool tsv = false;                 // --tsv
  std::size_t csv_column = 0;       // --csv=K, 0 when not given
  bool header = false;              // --header
  char delimiter = ',';             // --delimiter, with --csv
  bool calc = false;                // --calc: every value is an expression
  bool sum = false;                 // --sum: one answer, the exact total
  std::size_t qty_column = 0;       // --qty=J, 0 when not given
  bool help = false;                // --help: the rest of the words were not read
  bool version = false;             // --version: the rest of the words were not read
  std::vector<std::string> values;  // the VALUEs, in order
};

struct ConvertOptionsResult {
  ConvertOptions options;  // what the words say; complete only when ec is Ok
  // Errc::InvalidUsage for a usage fault, Errc::OutOfMemory when an allocation failed.
  Errc ec = Errc::Ok;
  // The usage fault's one-line reason ("--limit takes a whole number from 1 to 2147483647, not
  // '0'"); empty otherwise, and so for Errc::OutOfMemory, which has nothing left to say it with.
  std::string reason;
  explicit operator bool() const noexcept { return ec == Errc::Ok; }
};

// The options in the words after the program's name.
ConvertOptionsResult ParseConvertOptions(std::span<const std::string_view> arguments) noexcept;

// The same for a program's own argv, whose first word is the program's name.
ConvertOptionsResult ParseConvertOptions(int argc, const char* const* argv) noexcept;

// The text --help prints: a constant, so that showing it allocates nothing here.
std::string_view ConvertHelpText() noexcept;

// What an answer depends on, of all the options.
ConvertSettings SettingsOf(const ConvertOptions& options) noexcept;

// The line ondrel-convert prints, without its line end, for a usage fault `reason`.
std::string UsageLine(std::string_view reason);

}  // namespace v4
}  // namespace ondrel::core
