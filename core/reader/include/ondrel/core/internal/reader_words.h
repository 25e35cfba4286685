// The reader for a caller that works on machine words: ReadPrefix's value as two words, without
// building a Rational, for the flat sums that most expression lines are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ondrel/core/notation.h"

namespace ondrel::core {

struct WordRead {
  std::uint64_t numerator = 0;  // not reduced: the terms ReadPrefix gives
  std::uint64_t denominator = 1;
  bool negative = false;
  bool unit_named = false;
  std::size_t length = 0;  // the bytes ReadPrefix takes
};

// True, with `read`, when ReadPrefix reads a value at the start of `text` whose terms are both
// below 2^62; false when it reads none or one as wide, which ReadPrefix then reports or holds.
bool ReadPrefixOnWords(std::string_view text, const ReadOptions& options, WordRead& read) noexcept;

}  // namespace ondrel::core
