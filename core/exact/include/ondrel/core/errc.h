// Why a call of the core said no: one code for every fault the reader, the chooser and the
// writers report, and its English message. A message names what is wrong with the text, never
// a face's option or control: each face adds its own hint (convert.h's FaultHints). A caller
// that speaks another language maps the codes itself; the message is only one rendering of
// them. Message and MessageText are re-entrant.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ondrel::core {
inline namespace v4 {

enum class Errc : std::uint8_t {
  Ok = 0,
  MissingNumber,        // "missing number": the text ends, or holds nothing, where one belongs
  MissingNumberAfter,   // "missing number after '-'": after a sign or a joining hyphen
  UnexpectedCharacter,  // "unexpected character 'x'", or U+XXXX for an invisible one
  InvalidUtf8,          // "invalid UTF-8 byte 0xFF"
  NumberTooLong,        // "number too long": more than 18 digits, or 36 places
  MissingDenominator,   // "missing denominator after '/'"
  DenominatorIsZero,    // "denominator is zero"
  MissingSlash,         // "missing '/' after numerator"
  MissingDigits,        // "missing digits around '.'": a separator with no digit on either side
  FeetGivenTwice,       // "feet given twice"
  OnlyInchesAfterFeet,  // "only inches can follow feet"
  TooLarge,             // "number too large for exact arithmetic"
  InvalidChoice,        // "invalid choice": a mode's parameter out of its range
  LineTooLong,          // "line too long"
  FieldTooLong,         // "field too long"
  UnterminatedQuote,    // "unterminated quoted field"
  NoColumn,             // "no column 3": a record too short for the column asked for
  TabInValue,           // "tab inside a value": a tab separates cells, it is never a blank
  ImproperFraction,     // "fraction after a whole number must be below 1": 3 7/2, 1 1/1
  DecimalComma,         // "decimal comma": 12,7 read with '.'

  InvisibleCharacter,  // "invisible character U+200B": a control, format character or BOM
  LookAlikeCharacter,  // "character U+2014 looks like '-' but is not": named by code point
  ExtraField,          // "extra field: the first record has 2": a record wider than the first
  // Expressions (--calc) and totals (--sum, --qty):
  BlankOnOneSide,         // "blank on one side of '-' only": 3 -1/2 is unclear
  OperatorWithoutBlanks,  // "'*' needs a blank on each side"
  UnmatchedParenthesis,   // "unmatched ')'"
  UnclosedParenthesis,    // "unclosed '('"
  NestingTooDeep,         // "parentheses nested too deep"
  DivisionByZero,         // "division by zero"
  LengthTimesLength,      // "a length times a length is an area"
  RatioWithLength,        // "a ratio and a length cannot be added or subtracted"
  RatioByLength,          // "a ratio cannot be divided by a length"
  InvalidQuantity,        // "quantity is not a whole number"
  QuantityWithoutLength,  // "quantity without a length": a count in a row whose length is empty
  // A caller's fault or the machine's, never the text's:
  InvalidArgument,  // "invalid argument": a zero denominator, places outside 0..18, a column of
                    // 0, a delimiter that is a quote or line break, an enumerator out of range
  InvalidUsage,     // "invalid usage": a command line refused, its reason given with the code
  OutOfMemory,      // "out of memory": an allocation failed
};

// The message for `ec`; `character` is what it names, where it names one: the unexpected
// character, the malformed byte, the sign or hyphen, the decimal separator.
std::string Message(Errc ec, char32_t character = 0);
// The same message appended to `out`, with no string of its own made on the way.
void AppendMessage(std::string& out, Errc ec, char32_t character = 0);

// The message of a code that names no character, without building a string; empty for
// Errc::Ok and for the codes whose message names one (Message gives those).
std::string_view MessageText(Errc ec) noexcept;

// A text that a message quotes, such as a word of a command line: 'text', with each invisible
// character named by its code point and each byte that is not UTF-8 by its value, outside the
// quotes, so that a message holds no control character: '1' U+000A, U+0009, 'a' 0xE9 'b'.
std::string QuotedText(std::string_view text);

}  // namespace v4
}  // namespace ondrel::core
