#include "ondrel/core/errc.h"

#include <cstdio>

#include "ondrel/core/internal/characters.h"
#include "ondrel/core/utf8.h"

namespace ondrel::core::inline v4 {
namespace {

std::string Quoted(char32_t c) {
  std::string s = "'";
  AppendUtf8(s, c);
  return s + "'";
}

// A character the user cannot see is named by its code point.
bool IsInvisible(char32_t c) {
  return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0);
}

std::string CodePoint(char32_t c) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
  return buffer;
}

std::string ByteValue(char byte) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "0x%02X", static_cast<unsigned>(byte) & 0xFF);
  return buffer;
}

}  // namespace

std::string QuotedText(std::string_view text) {
  std::string quoted;
  bool open = false;  // within a quoted run of visible characters
  const auto name = [&](const std::string& part) {
    if (open) quoted += '\'';
    if (!quoted.empty()) quoted += ' ';
    quoted += part;
    open = false;
  };
  while (!text.empty()) {
    std::size_t length = 1;
    const char32_t c = DecodeUtf8Char(text, length);
    if (c == kNotUtf8) {
      name(ByteValue(text[0]));
    } else if (IsInvisible(c) || IsInvisibleCharacter(c)) {
      name(CodePoint(c));
    } else {
      if (!open) quoted += quoted.empty() ? "'" : " '";
      open = true;
      quoted.append(text.substr(0, length));
    }
    text.remove_prefix(length);
  }
  if (open) quoted += '\'';
  return quoted.empty() ? "''" : quoted;
}

std::string_view MessageText(Errc ec) noexcept {
  switch (ec) {
    case Errc::Ok:
    case Errc::MissingNumberAfter:
    case Errc::UnexpectedCharacter:
    case Errc::InvalidUtf8:
    case Errc::MissingDigits:
    case Errc::InvisibleCharacter:
    case Errc::LookAlikeCharacter:
    case Errc::BlankOnOneSide:
    case Errc::OperatorWithoutBlanks:
      return "";
    case Errc::MissingNumber:
      return "missing number";
    case Errc::NumberTooLong:
      return "number too long";
    case Errc::MissingDenominator:
      return "missing denominator after '/'";
    case Errc::DenominatorIsZero:
      return "denominator is zero";
    case Errc::MissingSlash:
      return "missing '/' after numerator";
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
      return "decimal comma";
    case Errc::ExtraField:
      return "extra field";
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
    case Errc::QuantityWithoutLength:
      return "quantity without a length";
    case Errc::InvalidArgument:
      return "invalid argument";
    case Errc::InvalidUsage:
      return "invalid usage";
    case Errc::OutOfMemory:
      return "out of memory";
  }
  return "unknown fault";
}

std::string Message(Errc ec, char32_t character) {
  switch (ec) {
    case Errc::MissingNumberAfter:
      return "missing number after " + Quoted(character);
    case Errc::UnexpectedCharacter:
      if (IsInvisible(character)) return "unexpected character " + CodePoint(character);
      return "unexpected character " + Quoted(character);
    case Errc::InvalidUtf8:
      return "invalid UTF-8 byte " + ByteValue(static_cast<char>(character & 0xFF));
    case Errc::MissingDigits:
      return "missing digits around " + Quoted(character);
    case Errc::InvisibleCharacter:
      return "invisible character " + CodePoint(character);
    case Errc::LookAlikeCharacter:
      return "character " + CodePoint(character) + " looks like '" + LookAlikeOf(character) +
             "' but is not";
    case Errc::BlankOnOneSide:
      return "blank on one side of " + Quoted(character) + " only";
    case Errc::OperatorWithoutBlanks:
      return Quoted(character) + " needs a blank on each side";
    default:
      return std::string(MessageText(ec));
  }
}

}  // namespace ondrel::core::inline v4
