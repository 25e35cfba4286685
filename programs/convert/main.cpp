// ondrel-convert: wires the shop library to the command line.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <new>
#include <string>

#include "ondrel/core/convert_options.h"
#include "output.h"
#include "streams.h"

#ifndef ONDREL_VERSION
#error "the build gives ONDREL_VERSION"
#endif

namespace {

// The one line for a failed allocation, written without allocating: there is nothing left to
// allocate with. Status 1, as for any other run that could not do all it was asked.
int OutOfMemory() {
  static constexpr char kLine[] = "ondrel-convert: out of memory\n";
  while (write(STDERR_FILENO, kLine, sizeof kLine - 1) < 0 && errno == EINTR) {
  }
  return 1;
}

// Ends the run where an allocation fails, before a std::bad_alloc is thrown: throwing needs
// memory too, and when the little that the C++ runtime keeps for it could not be had at start,
// a throw would abort.
[[noreturn]] void EndOutOfMemory() {
  _exit(OutOfMemory());
}

int Run(int argc, char** argv) {
  const ondrel::core::ConvertOptionsResult parsed = ondrel::core::ParseConvertOptions(argc, argv);
  if (parsed.ec == ondrel::core::Errc::OutOfMemory) return OutOfMemory();
  if (!parsed) {
    std::fprintf(stderr, "%s\n", ondrel::core::UsageLine(parsed.reason).c_str());
    return 2;
  }
  const ondrel::core::ConvertOptions& options = parsed.options;
  ondrel::programs::convert::Output output;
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
  if (options.csv_column != 0) {
    allGood = ondrel::programs::convert::ConvertCsv(options, output);
  } else if (!options.values.empty()) {
    allGood = ondrel::programs::convert::ConvertValues(options, output);
  } else {
    allGood = ondrel::programs::convert::ConvertLines(options, output);
  }
  output.Flush();
  return allGood && !output.failed() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::set_new_handler(EndOutOfMemory);
  // The core and the streams throw nothing but std::bad_alloc, which the handler forestalls for
  // every failed allocation but one too large to ask for.
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    return OutOfMemory();
  }
}
