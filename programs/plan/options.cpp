/*
 * Drops the program's name, passing an empty list when argc is 0 or 1, and lends the core ReadAll.
 */
#include "options.h"

#include <string_view>
#include <vector>

#include "input.h"

namespace ondrel::programs::plan {

std::string ParsePlanOptions(int argc, const char* const* argv, PlanOptions& o) {
  std::vector<std::string_view> words;
  if (argc > 1) words.assign(argv + 1, argv + argc);
  return core::plan::ParsePlanOptions(words, ReadAll, o);
}

}  // namespace ondrel::programs::plan
