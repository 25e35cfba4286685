// The answer for a plain decimal ("12.345", "12", at most 18 digits, no sign, no unit) in limit,
// step or decimal mode, worked and written on 64-bit words: the form of most lines, answered
// without building rationals. It writes the very bytes that Choose and the fraction or decimal
// writer give for the same value; the tests and the fuzzer hold it to that.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ondrel/core/chooser.h"

namespace ondrel::core {

// whole + fraction / 10^places, in at most 18 digits: whole * 10^places + fraction < 10^18.
struct PlainDecimal {
  std::uint64_t whole = 0;
  std::uint64_t fraction = 0;  // below 10^places
  int places = 0;
};

// True, with `value`, when `text` is digits with at most one `separator` among or after them
// (at least one digit, at most 18 in all); false for anything else, which the reader reads.
bool ReadPlainDecimal(std::string_view text, char separator, PlainDecimal& value) noexcept;

// Appends the answer for `value`, and `end` after it unless that is 0; `choice` must be valid
// (IsValid).
void AppendPlainAnswer(const PlainDecimal& value, const Choice& choice, char separator,
                       std::string& out, char end = 0);

// A signed value on machine words, not necessarily in lowest terms: the result of most
// expressions. Both terms below 2^62, the denominator not zero; zero is never negative.
struct WordValue {
  std::uint64_t numerator = 0;
  std::uint64_t denominator = 1;
  bool negative = false;
};

// Appends the answer for `value` as Choose and the fraction or decimal writer give it, and `end`
// after it unless that is 0; `choice` must be valid (IsValid).
void AppendWordAnswer(const WordValue& value, const Choice& choice, char separator,
                      std::string& out, char end = 0);

// Both in one: the answer for `text` when it is a plain decimal, false (and nothing appended)
// when it is not. One call a line, so that the value stays in registers between the two.
bool AppendPlainAnswer(std::string_view text, const Choice& choice, char separator,
                       std::string& out, char end = 0);

}  // namespace ondrel::core
