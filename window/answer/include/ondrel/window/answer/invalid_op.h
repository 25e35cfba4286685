// The floating-point fault of a value whose whole part does not fit a signed 64-bit integer.
#pragma once

#include <stdexcept>

namespace ondrel::window::answer {

class EInvalidOp : public std::runtime_error {
 public:
  EInvalidOp() : std::runtime_error("Invalid floating point operation") {}
};

// Whether `value` truncates to a signed 64-bit integer. Converting one that does not is
// undefined behaviour, so every truncation asks this first. NaN does not fit.
inline bool TruncationFitsInt64(long double value) {
  return value > -0x1p63L - 1.0L && value < 0x1p63L;  // -2^63 - 1 is exact in 64 bits
}

}  // namespace ondrel::window::answer
