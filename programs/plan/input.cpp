/*
 * Reads a named file or standard input to its end in 64 KiB blocks, appending to the caller's
 * string, so text read before a failure stays there.
 */
#include "input.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace ondrel::programs::plan {

std::string ReadAll(const std::string& file, std::string& text) {
  const bool standardInput = file.empty() || file == "-";
  std::FILE* f = standardInput ? stdin : std::fopen(file.c_str(), "rb");
  if (!f) return "cannot open " + file + ": " + std::strerror(errno);
  char chunk[1 << 16];
  for (;;) {
    const std::size_t n = std::fread(chunk, 1, sizeof chunk, f);
    text.append(chunk, n);
    // A short count means the end or an error; ferror below tells them apart.
    if (n < sizeof chunk) break;
  }
  std::string problem;
  if (std::ferror(f))
    problem = "cannot read " + (standardInput ? std::string("standard input") : file) + ": " +
              std::strerror(errno);
  if (!standardInput) std::fclose(f);
  return problem;
}

}  // namespace ondrel::programs::plan
