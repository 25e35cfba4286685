#include "parts.h"

namespace programs::plan {

std::string PartTooLongLine(const ondrel::core::plan::Part& part, std::int64_t column,
                            const std::string& length) {
  return std::to_string(part.line) + ":" + std::to_string(column) + ": " +
         ondrel::core::plan::Message(ondrel::core::plan::Fault::PartTooLong) + ": " + length;
}

}  // namespace programs::plan
