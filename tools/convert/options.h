// The command line of ondrel-convert: its options, their ranges and the help text.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "shop/chooser.h"
#include "shop/notation.h"

namespace convert {

struct Options {
  shop::Choice choice;         // --limit=100 unless another mode is given
  shop::ReadOptions read;      // --unit, --decimal-separator
  bool feet = false;           // --feet
  bool error = false;          // --error
  bool tsv = false;            // --tsv
  std::size_t csv_column = 0;  // --csv=K, 0 when not given
  bool header = false;         // --header
  bool help = false;
  bool version = false;
  std::vector<std::string> values;
};

// Fills `options` from argv; on a usage error returns its one-line reason (else "").
std::string ParseOptions(int argc, const char* const* argv, Options& options);

// The line a usage error `problem` gets on standard error, without its newline.
std::string UsageMessage(const std::string& problem);

// The text --help prints.
std::string HelpText();

}  // namespace convert
