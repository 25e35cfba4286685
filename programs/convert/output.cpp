#include "output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "hints.h"

namespace ondrel::programs::convert {
namespace {

// Writes all of `text` to `fd`; false, with errno set, when a write fails.
bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

Output::Output() : interactive_(isatty(STDOUT_FILENO) == 1) {
  text.reserve(2 * kChunk);
  messages_.reserve(2 * kChunk);
}

void Output::Report(std::int64_t line, const core::ConvertFault& fault) {
  AppendFaultLineWithHint(messages_, line, fault);
  messages_ += '\n';
  MessageAdded();
}

void Output::Complain(std::string_view message) {
  messages_ += "ondrel-convert: ";
  messages_ += message;
  messages_ += '\n';
  MessageAdded();
}

// A message that cannot be written has nowhere else to go; the answers still go on.
void Output::WriteMessages() {
  WriteAll(STDERR_FILENO, messages_);
  messages_.clear();
}

void Output::Flush() {
  WriteMessages();
  if (!failed_ && !WriteAll(STDOUT_FILENO, text)) {
    failed_ = true;
    Complain(std::string("cannot write the answers: ") + std::strerror(errno));
    WriteMessages();
  }
  text.clear();
}

}  // namespace ondrel::programs::convert
