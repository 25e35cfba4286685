// The fraction writer: a value as a whole number and the closest fraction, in limit or
// multiples mode.
#pragma once

#include <cstdint>
#include <string>

namespace ondrel::window::answer {

// `value` must truncate to a signed 64-bit integer.
std::string ValueToFraction(std::int32_t MaxDenom, bool Multiples, long double value);

}  // namespace ondrel::window::answer
