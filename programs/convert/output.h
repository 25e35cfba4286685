// Standard output for ondrel-convert: answers gathered in large blocks, or written one by one
// when the output is a terminal, and a write failure remembered.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "ondrel/core/convert.h"

namespace programs::convert {

inline constexpr std::size_t kChunk = 1 << 16;

class Output {
 public:
  Output();
  std::string text;  // what is still to be written
  // The end of one answer: written now on a terminal, or once a block has gathered.
  void AnswerDone() {
    if (interactive_ || text.size() >= kChunk) Flush();
  }
  // Writes everything gathered; the first failure is reported on standard error.
  void Flush();
  bool failed() const { return failed_; }

 private:
  bool interactive_;
  bool failed_ = false;
};

// "LINE:COLUMN: message" on standard error.
void ReportError(std::int64_t line, const ondrel::core::ConvertFault& fault);

}  // namespace programs::convert
