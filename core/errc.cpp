/*
 * Turns a fault code into the English text shown to the user. Some messages also name the
 * character or byte at fault, passed in beside the code; for the others that argument is ignored.
 * A character goes between quotes as UTF-8 when it can be shown, and as a hexadecimal code point
 * when printing it would hide or confuse the matter.
 */
#include "ondrel/core/errc.h"

#include <cstdio>

#include "characters.h"
#include "ondrel/core/utf8.h"

namespace ondrel::core {
namespace {

std::string Quoted(char32_t c) {
  std::string s = "'";
  AppendUtf8(s, c);
  return s + "'";
}

// A character the user cannot see is named by its code point.
bool IsInvisible(char32_t c) {
  // The control characters below the space, DEL, and the second control block from 0x80 to 0x9F. A
  // tab is thus reported as U+0009 instead of as a gap between quotes.
  return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0);
}

}  // namespace

std::string Message(Errc ec, char32_t character) {
  // The longest text formatted here, the look-alike one, takes 46 characters even with eight
  // hexadecimal digits, so it fits with its terminating zero. A longer format needs a larger
  // buffer, or snprintf cuts it short.
  char buffer[48];
  // There is no default case, so a compiler that checks switches over enumerations can point out a
  // code without a message.
  switch (ec) {
    case Errc::Ok:
      return "";
    case Errc::MissingNumber:
      return "missing number";
    case Errc::MissingNumberAfter:
      return "missing number after " + Quoted(character);
    case Errc::UnexpectedCharacter:
      if (IsInvisible(character)) {
        std::snprintf(buffer, sizeof buffer, "unexpected character U+%04X",
                      static_cast<unsigned>(character));
        return buffer;
      }
      return "unexpected character " + Quoted(character);
    case Errc::InvalidUtf8:
      // Here `character` holds a raw byte, not a code point; the mask keeps the output to two
      // digits.
      std::snprintf(buffer, sizeof buffer, "invalid UTF-8 byte 0x%02X",
                    static_cast<unsigned>(character & 0xFF));
      return buffer;
    case Errc::NumberTooLong:
      return "number too long";
    case Errc::MissingDenominator:
      return "missing denominator after '/'";
    case Errc::DenominatorIsZero:
      return "denominator is zero";
    case Errc::MissingSlash:
      return "missing '/' after numerator";
    case Errc::MissingDigits:
      return "missing digits around " + Quoted(character);
    case Errc::FeetGivenTwice:
      return "feet given twice";
    case Errc::OnlyInchesAfterFeet:
      return "only inches can follow feet";
    case Errc::TooLarge:
      return "number too large for exact arithmetic";
    case Errc::InvalidChoice:
      return "invalid choice";
    case Errc::LineTooLong:
      return "line too long";
    case Errc::FieldTooLong:
      return "field too long";
    case Errc::UnterminatedQuote:
      return "unterminated quoted field";
    case Errc::NoColumn:
      return "no column";
    case Errc::TabInValue:
      return "tab inside a value";
    case Errc::ImproperFraction:
      return "fraction after a whole number must be below 1";
    case Errc::DecimalComma:
      return "decimal comma needs --decimal-separator=,";
    case Errc::InvisibleCharacter:
      std::snprintf(buffer, sizeof buffer, "invisible character U+%04X",
                    static_cast<unsigned>(character));
      return buffer;
    case Errc::LookAlikeCharacter:
      // Quoting the character itself would mislead, since it looks like the plain one; the code
      // point tells them apart.
      std::snprintf(buffer, sizeof buffer, "character U+%04X looks like '%c' but is not",
                    static_cast<unsigned>(character), LookAlikeOf(character));
      return buffer;
    case Errc::ExtraField:
      return "extra field";
    case Errc::BlankOnOneSide:
      return "blank on one side of " + Quoted(character) + " only";
    case Errc::OperatorWithoutBlanks:
      return Quoted(character) + " needs a blank on each side";
    case Errc::UnmatchedParenthesis:
      return "unmatched ')'";
    case Errc::UnclosedParenthesis:
      return "unclosed '('";
    case Errc::NestingTooDeep:
      return "parentheses nested too deep";
    case Errc::DivisionByZero:
      return "division by zero";
    case Errc::LengthTimesLength:
      return "a length times a length is an area";
    case Errc::RatioWithLength:
      return "a ratio and a length cannot be added or subtracted";
    case Errc::RatioByLength:
      return "a ratio cannot be divided by a length";
    case Errc::InvalidQuantity:
      return "quantity is not a whole number";
    case Errc::InvalidArgument:
      return "invalid argument";
    case Errc::InvalidUsage:
      return "invalid usage";
    case Errc::OutOfMemory:
      return "out of memory";
  }
  // Reached only by a value that is none of the enumerators above, such as an integer cast to
  // Errc.
  return "unknown fault";
}

}  // namespace ondrel::core
