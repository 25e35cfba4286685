// The window's fuzz input: the locales' separators, the headers of the solve and value targets
// and the values the window's reader can produce.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz_input.h"
#include "ondrel/window/answer/separators.h"

namespace ondrel::fuzz {

// The separators of real locales; a choice beyond the table takes raw code points instead.
inline constexpr std::array<window::answer::Separators, 8> kLocaleSeparators{{
    {U'.', U','},
    {U',', U'.'},
    {U',', U' '},
    {U',', U'\u00A0'},
    {U'.', U'\''},
    {U'\u066B', U'\u066C'},
    {U',', U'\u202F'},
    {U'.', U' '},
}};

// Any Unicode scalar value: a locale's separator is one character, never a surrogate.
inline char32_t ScalarValue(std::uint32_t raw) {
  const char32_t c = raw % 0x110000;
  return c >= 0xD800 && c <= 0xDFFF ? U'\uFFFD' : c;
}

// Solve input: [0] bit 0 Multiples, bit 1 ShowDecimal, bits 4-7 separator choice;
// [1..4] MaxDenom; [5..8] DecimalPlaces; [9..11], [12..14] raw decimal and thousands
// separators; then the text.
inline constexpr std::size_t kSolveHeader = 15;

// Fraction and decimal input: [0..9] the bits of a long double; [10..13] the limit;
// [14..17] the step denominator; [18..21] DecimalPlaces; [22] the decimal separator's choice.
inline constexpr std::size_t kValueHeader = 23;

// Maps 80 bits onto the values the reader can produce: 0 when the exponent field is 0, else a
// normal positive value in [2^-64, 2^63), so its truncation always fits a signed 64-bit integer.
inline long double ValueFromBits(std::uint64_t significand, std::uint16_t exponentField) {
  const std::uint16_t field = exponentField & 0x7FFF;
  if (field == 0) return 0.0L;
  const int exponent = -64 + (field - 1) % 127;
  significand |= std::uint64_t{1} << 63;
  long double value = 0.0L;
  const std::uint16_t biased = static_cast<std::uint16_t>(exponent + 16383);
  unsigned char raw[sizeof(long double)] = {};
  std::memcpy(raw, &significand, 8);
  std::memcpy(raw + 8, &biased, 2);
  std::memcpy(&value, raw, sizeof value);
  return value;
}

// The inverse of ValueFromBits for a value in its range: the significand and exponent field.
inline void BitsFromValue(long double value, std::uint64_t& significand,
                          std::uint16_t& exponentField) {
  unsigned char raw[sizeof(long double)] = {};
  std::memcpy(raw, &value, 10);
  std::memcpy(&significand, raw, 8);
  std::uint16_t biased = 0;
  std::memcpy(&biased, raw + 8, 2);
  exponentField = value == 0.0L ? 0 : static_cast<std::uint16_t>((biased & 0x7FFF) - 16383 + 65);
}

}  // namespace ondrel::fuzz
