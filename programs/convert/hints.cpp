/*
 * Words core faults with one shared hint table, so both functions name the same options.
 */
#include "hints.h"

namespace ondrel::programs::convert {
namespace {

// Each hint begins with a blank because it is appended straight onto the message.
constexpr core::FaultHints kHints{
    .calc = " (arithmetic needs --calc)",
    .decimal_comma = " needs --decimal-separator=,",
};

}  // namespace

std::string MessageWithHint(const core::ConvertFault& fault) {
  std::string message = core::Message(fault);
  message += core::Hint(fault, kHints);
  return message;
}

void AppendFaultLineWithHint(std::string& out, std::int64_t line, const core::ConvertFault& fault) {
  core::AppendFaultLine(out, line, fault, kHints);
}

}  // namespace ondrel::programs::convert
