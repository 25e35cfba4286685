// Standard output and standard error for ondrel-convert: answers gathered in large blocks, or
// written one by one when the output is a terminal, and messages gathered beside them and
// written first whenever the answers are, so that standard error costs a write a block rather
// than one a fault, and a message still comes before every answer that follows its fault when
// both streams are one file. A failure to write the answers is remembered.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ondrel/core/convert.h"

namespace ondrel::programs::convert {

inline constexpr std::size_t kChunk = 1 << 16;

class Output {
 public:
  Output();
  std::string text;  // answers still to be written
  // The end of one answer: written now on a terminal, or once a block has gathered.
  void AnswerDone() {
    if (interactive_ || text.size() >= kChunk) Flush();
  }
  // "LINE:COLUMN: message" for a fault.
  void Report(std::int64_t line, const core::ConvertFault& fault);
  // "ondrel-convert: `message`", for what ends or spoils the run.
  void Complain(std::string_view message);
  // Whether anything is still to be written.
  bool Pending() const { return !text.empty() || !messages_.empty(); }
  // Writes the messages gathered, then the answers; the first failure to write the answers is
  // reported on standard error.
  void Flush();
  bool failed() const { return failed_; }

 private:
  void WriteMessages();
  void MessageAdded() {
    if (messages_.size() >= kChunk) WriteMessages();
  }

  std::string messages_;  // for standard error, still to be written
  bool interactive_;
  bool failed_ = false;
};

}  // namespace ondrel::programs::convert
