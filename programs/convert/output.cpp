/*
 * Gathers answers in text and writes them to standard output, carrying on after partial and
 * interrupted writes.
 */
#include "output.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace programs::convert {

Output::Output() : interactive_(isatty(STDOUT_FILENO) == 1) {
  // Room for two blocks, since the answer that takes text past kChunk is appended before the
  // flush.
  text.reserve(2 * kChunk);
}

void Output::Flush() {
  std::size_t done = 0;
  while (done < text.size() && !failed_) {
    const ssize_t n = write(STDOUT_FILENO, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      std::fprintf(stderr, "ondrel-convert: cannot write the answers: %s\n", std::strerror(errno));
      failed_ = true;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  // Cleared after a failure too, so unwritable answers do not pile up; failed() tells of the loss.
  text.clear();
}

void ReportError(std::int64_t line, const ondrel::core::ConvertFault& fault) {
  const std::string text = ondrel::core::FaultLine(line, fault) + '\n';
  std::fputs(text.c_str(), stderr);
}

}  // namespace programs::convert
