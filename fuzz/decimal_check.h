// What must hold for every decimal answer: padding, places, significant digits, exact digits.
#pragma once

#include <cstdint>
#include <string>

namespace ondrel::fuzz {

// `value` is not negative and below 2^63, as the reader produces it.
void CheckDecimalText(long double value, std::int32_t width, std::int32_t places,
                      char32_t separator, const std::string& text);

}  // namespace ondrel::fuzz
