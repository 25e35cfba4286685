// Arithmetic on lengths, exactly: an expression of shop-notation values with + - x / and
// parentheses, each operand read as the reader reads one value, every step exact and nothing
// rounded. Like the reader it works in the manner of std::from_chars and throws nothing.
//
// After an operand an operator stands between blanks, one or more on each side: "+"; "-", "–"
// or "−"; "*", "×" or "x"; "/" or "÷". "+", "*", "×" and "÷" may also stand with no blank on
// either side ("1/2+1/4"); without blanks the others are what the reader makes of them ("3-1/2"
// is one value, "7/8" a fraction, "2x4" a name); a blank on one side only ("3 -1/2") is an error.
// Where an operand is expected a sign belongs to it. Times and division bind before plus and
// minus, left to right; parentheses group, with or without blanks. Time and memory are linear in
// the text: the evaluation keeps its own stacks, one set for each thread, and nesting is limited.
// Every call is re-entrant; threads evaluate at once and share nothing.
#pragma once

#include <cstdint>
#include <string_view>

#include "ondrel/core/errc.h"
#include "ondrel/core/notation.h"
#include "ondrel/core/rational.h"

namespace ondrel::core {
inline namespace v4 {

// What a value is: a length names its unit by a mark or word; a bare number names none; a ratio
// is a length divided by a length (how many fit). The kind of a result follows its operands:
//   length + length = length, length + bare = length (the bare number in the unit of bare
//   values), bare + ratio = ratio, length + ratio is an error (minus alike);
//   length x bare or ratio = length, length x length is an error (an area), bare x ratio = ratio;
//   length / length = ratio, length / bare or ratio = length, bare / length = ratio (the bare
//   number in the unit of bare values), ratio / length is an error, bare / ratio = ratio;
//   and bare with bare, bare, ratio with ratio or bare, ratio.
enum class Kind : std::uint8_t { Length, Bare, Ratio };

// Whether `kind` is one of Kind's.
constexpr bool IsValid(Kind kind) noexcept {
  return kind == Kind::Length || kind == Kind::Bare || kind == Kind::Ratio;
}

// The deepest nesting of parentheses taken; one more is Errc::NestingTooDeep.
inline constexpr int kMaxNesting = 1000;

struct ExpressionResult {
  Rational value;  // in lowest terms: a length in inches, a bare number or a ratio as it is
  Kind kind = Kind::Bare;
  const char* ptr = nullptr;  // the end of the text, or the fault
  Errc ec = Errc::Ok;
  std::int64_t column = 0;  // the fault's column: 1-based characters, as the reader counts them
  char32_t character = 0;   // what the fault's message names (see Message)

  explicit operator bool() const noexcept { return ec == Errc::Ok; }
};

// Evaluates the whole of `text` exactly; `options` are the reader's for every operand. A fault
// is reported at the operand or operator it belongs to: a kind that does not fit and division
// by zero at the operator, a result too wide for the exact arithmetic (Errc::TooLarge) at the
// operator whose result it is, an unclosed "(" at that "(". Options that are not valid
// (IsValid) are Errc::InvalidArgument and a failed allocation Errc::OutOfMemory, at column 1.
ExpressionResult Evaluate(std::string_view text, const ReadOptions& options = {}) noexcept;

// The number an answer is chosen for: a length's inches; a bare number's inches, in
// `options.unit` as the reader takes a value that names no unit; a ratio as it is. Errc::TooLarge
// when it does not fit; Errc::InvalidArgument for a kind or options that are not valid, or a
// zero denominator.
Errc ValueToAnswer(const Rational& value, Kind kind, const ReadOptions& options,
                   Rational& to_choose) noexcept;

}  // namespace v4
}  // namespace ondrel::core
