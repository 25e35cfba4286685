// The whole of a file, or of standard input for "" and "-": a cut list or a stock list is
// small, and the planner needs all of it before it starts.
#pragma once

#include <string>

namespace ondrel::programs::plan {

// "" when read, else why not ("cannot open FILE: reason").
std::string ReadAll(const std::string& file, std::string& text);

}  // namespace ondrel::programs::plan
