// ondrel-convert: wires the shop library to the command line.
#include <cstdio>
#include <string>

#include "ondrel/core/convert_options.h"
#include "output.h"
#include "streams.h"

#ifndef ONDREL_VERSION
#error "the build gives ONDREL_VERSION"
#endif

int main(int argc, char** argv) {
  ondrel::core::ConvertOptions options;
  const std::string problem = ondrel::core::ParseConvertOptions(argc, argv, options);
  if (!problem.empty()) {
    std::fprintf(stderr, "%s\n", ondrel::core::UsageLine(problem).c_str());
    return 2;
  }
  programs::convert::Output output;
  // Help wins when both help and version are asked for, and either one ends the run before any
  // value is converted.
  if (options.help) {
    output.text = ondrel::core::ConvertHelpText();
  } else if (options.version) {
    output.text = "ondrel-convert " ONDREL_VERSION "\n";
  }
  if (options.help || options.version) {
    output.Flush();
    return output.failed() ? 1 : 0;
  }
  bool allGood;
  // A CSV column takes precedence over values on the command line; with neither, lines are
  // converted.
  if (options.csv_column != 0) {
    allGood = programs::convert::ConvertCsv(options, output);
  } else if (!options.values.empty()) {
    allGood = programs::convert::ConvertValues(options, output);
  } else {
    allGood = programs::convert::ConvertLines(options, output);
  }
  // Answers short of a full block may still be waiting in text, so this flush comes before
  // failed() is read: its own write may be the one that fails.
  output.Flush();
  return allGood && !output.failed() ? 0 : 1;
}
