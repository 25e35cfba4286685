// What must hold for every fraction answer: its form, its parts, and how close it lies.
#pragma once

#include <cstdint>
#include <string>

namespace ondrel::fuzz {

// `value` is not negative and below 2^63, as the reader produces it.
void CheckFractionText(std::int32_t MaxDenom, bool Multiples, long double value,
                       const std::string& text);

}  // namespace ondrel::fuzz
