// ondrel-convert: wires the shop library to the command line.
#include <cstdio>
#include <string>

#include "tools/convert/options.h"
#include "tools/convert/output.h"
#include "tools/convert/streams.h"

#ifndef ONDREL_VERSION
#error "the build gives ONDREL_VERSION"
#endif

// Parsing finishes before anything is converted, so a usage error leaves standard output empty and
// gives status 2.
int main(int argc, char** argv) {
  convert::Options options;
  const std::string problem = convert::ParseOptions(argc, argv, options);
  if (!problem.empty()) {
    std::fprintf(stderr, "%s\n", convert::UsageMessage(problem).c_str());
    return 2;
  }
  convert::Output output;
  if (options.help) {
    output.text = convert::HelpText();
  } else if (options.version) {
    output.text = "ondrel-convert " ONDREL_VERSION "\n";
  }
  // Help and version text go through the same Output as answers, so a failed write gives status 1
  // here too.
  if (options.help || options.version) {
    output.Flush();
    return output.failed() ? 1 : 0;
  }
  bool allGood;
  if (options.csv_column != 0) {
    allGood = convert::ConvertCsv(options, output);
  } else if (!options.values.empty()) {
    allGood = convert::ConvertValues(options, output);
  } else {
    allGood = convert::ConvertLines(options, output);
  }
  // The remaining text has to go out before failed() is asked, or an error in this last write
  // would not reach the exit status.
  output.Flush();
  return allGood && !output.failed() ? 0 : 1;
}
