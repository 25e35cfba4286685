// The run of ASCII digits at a place in a text, eight bytes at a time: the scan that every plain
// decimal of a file goes through, so that a number costs a few word operations instead of a
// branch a digit, whose lengths are as random as the lines.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "ondrel/core/internal/little_endian_word.h"
#include "ondrel/core/powers_of_ten.h"

namespace ondrel::core {
inline namespace v4 {

namespace digit_run_detail {

// The eight bytes from text[i] as one little-endian word, each byte past the text's end 0 (which
// is no digit); i <= text.size() and the text at least eight bytes long.
inline std::uint64_t EightBytesAt(std::string_view text, std::size_t i) {
  if (i + 8 <= text.size()) return LittleEndianWord(text.data() + i);
  // The last eight bytes, shifted so that text[i] is the lowest: one load, no byte loop.
  if (i == text.size()) return 0;
  return LittleEndianWord(text.data() + text.size() - 8) >> 8 * (8 - (text.size() - i));
}

// How many of the word's bytes, from the lowest, are digits before the first that is not.
// A byte that is not a digit gets its top bit set by one of the two sums; the carries and
// borrows that may spoil the bytes above it do not matter, since only the lowest counts.
inline int LeadingDigits(std::uint64_t word) {
  const std::uint64_t notDigit =
      ((word + 0x4646464646464646) | (word - 0x3030303030303030)) & 0x8080808080808080;
  return std::countr_zero(notDigit) / 8;  // 8 when all are digits
}

// The value of the word's lowest `count` bytes, which are digits, 1 <= count <= 8: the digits
// are moved to the top, the bytes below them read as leading zeros, and pairs, fours and eights
// are joined by three multiplications.
inline std::uint64_t ValueOfDigits(std::uint64_t word, int count) {
  std::uint64_t v = (word - 0x3030303030303030) << (8 * (8 - count));
  v = v * 10 + (v >> 8);
  v = (((v & 0x000000FF000000FF) * (100 + (1000000ULL << 32))) +
       (((v >> 16) & 0x000000FF000000FF) * (1 + (10000ULL << 32)))) >>
      32;
  return v;
}

}  // namespace digit_run_detail

// The digits from text[i] on: their count, with `value` * 10^count + their value in `value`.
// `i` moves past them. Past 19 digits in all `value` wraps, so callers bound the count first.
// A byte at a time: the quicker for a short text on its own, such as a line that is one number,
// where most runs end before a word would and the word's load would have to be fitted to the end.
inline std::size_t ReadDigitsByteByByte(std::string_view text, std::size_t& i,
                                        std::uint64_t& value) {
  const std::size_t start = i;
  for (unsigned digit; i < text.size() && (digit = static_cast<unsigned char>(text[i]) - 48u) <= 9;
       ++i) {
    value = value * 10 + digit;
  }
  return i - start;
}

// The same, eight bytes at a time: the quicker within a longer text, such as the numbers of an
// expression.
inline std::size_t ReadDigitRun(std::string_view text, std::size_t& i, std::uint64_t& value) {
  using namespace digit_run_detail;
  // A text shorter than two words, as a line of one plain decimal is, goes a byte at a time: its
  // two runs fit no word well, and the loads fitted to its end cost more than the bytes.
  if (text.size() < 16) return ReadDigitsByteByByte(text, i, value);
  const std::size_t start = i;
  for (;;) {
    const std::uint64_t word = EightBytesAt(text, i);
    const int count = LeadingDigits(word);
    if (count == 0) break;
    value = value * PowerOfTen(count) + ValueOfDigits(word, count);
    i += static_cast<std::size_t>(count);
    if (count < 8) break;
  }
  return i - start;
}

// The plain decimal at text[i] ("12.345", "12", ".5", "12."): its digits as one mantissa and the
// count of them after `separator` as `places`; false when it has no digit or more than 18. `i`
// ends after it.
[[gnu::always_inline]] inline bool ReadPlainNumber(std::string_view text, std::size_t& i,
                                                   char separator, std::uint64_t& mantissa,
                                                   int& places) {
  mantissa = 0;  // wraps past 19 digits, which are refused below
  std::size_t digits = ReadDigitRun(text, i, mantissa);
  places = 0;
  if (i < text.size() && text[i] == separator) {
    const std::size_t placeDigits = ReadDigitRun(text, ++i, mantissa);
    places = static_cast<int>(placeDigits);
    digits += placeDigits;
  }
  return digits != 0 && digits <= 18;
}

}  // namespace v4
}  // namespace ondrel::core
