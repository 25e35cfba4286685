// The decimal answer worked out independently, from the C library's exactly rounded digits.
#pragma once

#include <cstdint>
#include <string>

namespace ondrel::fuzz {

// The 18 significant digits that printf rounds half-even from the exact binary value, then
// rounded at the last place half away from zero, padded with blanks to `width` characters;
// 10^18 and above as one digit, the separator, the rest without trailing zeros, and E18.
std::string ExpectedDecimalText(long double value, std::int32_t width, std::int32_t places,
                                char32_t separator);

}  // namespace ondrel::fuzz
