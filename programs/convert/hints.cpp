#include "hints.h"

namespace programs::convert {
namespace {

constexpr ondrel::core::FaultHints kHints{
    .calc = " (arithmetic needs --calc)",
    .decimal_comma = " needs --decimal-separator=,",
};

}  // namespace

std::string MessageWithHint(const ondrel::core::ConvertFault& fault) {
  std::string message = ondrel::core::Message(fault);
  message += ondrel::core::Hint(fault, kHints);
  return message;
}

std::string FaultLineWithHint(std::int64_t line, const ondrel::core::ConvertFault& fault) {
  return ondrel::core::FaultLine(line, fault, kHints);
}

}  // namespace programs::convert
