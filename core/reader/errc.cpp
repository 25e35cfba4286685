/*
 * Turns fault codes, and the character or byte a fault names, into English text. AppendMessage
 * words the codes whose text contains a character and leaves the others to MessageText's fixed
 * strings; Message is the same as a new string. QuotedText stands apart from the codes: it makes a
 * whole piece of text printable, sharing the helpers that write code points and byte values. A
 * code that names a character therefore has its place in both switches, with an empty string in
 * MessageText.
 */
#include "ondrel/core/errc.h"

#include <cstdio>

#include "ondrel/core/internal/characters.h"
#include "ondrel/core/utf8.h"

namespace ondrel::core {
inline namespace v4 {
namespace {

void AppendQuoted(std::string& out, char32_t c) {
  if (c < 0x80) {  // one append for the common case, an ASCII character between its quotes
    // The array has no terminating NUL, so its length is passed along.
    const char quoted[3] = {'\'', static_cast<char>(c), '\''};
    out.append(quoted, 3);
    return;
  }
  out += '\'';
  AppendUtf8(out, c);
  out += '\'';
}

// A character the user cannot see is named by its code point.
bool IsInvisible(char32_t c) {
  // Unlike IsInvisibleCharacter this includes the tab, but it knows no invisible characters beyond
  // the control ranges, such as the zero-width space.
  return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0);
}

void AppendCodePoint(std::string& out, char32_t c) {
  char buffer[16];
  // At least four hex digits, more where needed: a tab is U+0009, 0x1F600 is U+1F600. Even eight
  // digits fit the buffer, so n, which leaves out the NUL, is the full length.
  const int n = std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
  out.append(buffer, static_cast<std::size_t>(n));
}
std::string CodePoint(char32_t c) {
  std::string s;
  AppendCodePoint(s, c);
  return s;
}

void AppendByteValue(std::string& out, char byte) {
  char buffer[8];
  // The mask undoes sign extension: where char is signed, the byte E9 widens to FFFFFFE9 and would
  // print eight digits.
  const int n = std::snprintf(buffer, sizeof buffer, "0x%02X", static_cast<unsigned>(byte) & 0xFF);
  out.append(buffer, static_cast<std::size_t>(n));
}
std::string ByteValue(char byte) {
  std::string s;
  AppendByteValue(s, byte);
  return s;
}

}  // namespace

// Visible characters are gathered into quoted runs, and what cannot be shown stands between them
// by number, with single spaces in between: a 3, a tab and a 4 become '3' U+0009 '4'.
std::string QuotedText(std::string_view text) {
  std::string quoted;
  bool open = false;  // within a quoted run of visible characters
  // Ends any open run before adding the part, so a code point or byte value never lands inside
  // quotes.
  const auto name = [&](const std::string& part) {
    if (open) quoted += '\'';
    if (!quoted.empty()) quoted += ' ';
    quoted += part;
    open = false;
  };
  while (!text.empty()) {
    std::size_t length = 1;
    const char32_t c = DecodeUtf8Char(text, length);
    // Must come before the tests on c: kNotUtf8 is no code point and would pass for a visible
    // character. The decoder sets length to 1 here, so the loop moves on by that one byte.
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
  // Each pass of the loop adds something, so only an empty text gets here with nothing quoted.
  return quoted.empty() ? "''" : quoted;
}

// The views point at string literals and stay valid for the whole run.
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
      // Ok has nothing to say; the other codes here need a character, and AppendMessage writes
      // them in full.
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
  // Reached only by a value that matches no case above, such as an integer cast to Errc.
  return "unknown fault";
}

// Adds to what `out` already holds. `character` matters only to the codes listed here; the default
// branch ignores it.
void AppendMessage(std::string& out, Errc ec, char32_t character) {
  switch (ec) {
    case Errc::MissingNumberAfter:
      out += "missing number after ";
      return AppendQuoted(out, character);
    case Errc::UnexpectedCharacter:
      out += "unexpected character ";
      // A control character between quotes would show nothing, so it is given as its code point.
      if (IsInvisible(character)) return AppendCodePoint(out, character);
      return AppendQuoted(out, character);
    case Errc::InvalidUtf8:
      out += "invalid UTF-8 byte ";
      // For this code `character` carries the raw byte, not a code point, as the reader stores it.
      return AppendByteValue(out, static_cast<char>(character & 0xFF));
    case Errc::MissingDigits:
      out += "missing digits around ";
      return AppendQuoted(out, character);
    case Errc::InvisibleCharacter:
      out += "invisible character ";
      return AppendCodePoint(out, character);
    case Errc::LookAlikeCharacter:
      out += "character ";
      AppendCodePoint(out, character);
      out += " looks like '";
      // LookAlikeOf gives 0 for a character it does not list, which would put a NUL into the text,
      // so this code belongs only with one it does. 0x2014 reads: character U+2014 looks like '-'
      // but is not.
      out += LookAlikeOf(character);
      out += "' but is not";
      return;
    case Errc::BlankOnOneSide:
      out += "blank on one side of ";
      AppendQuoted(out, character);
      out += " only";
      return;
    case Errc::OperatorWithoutBlanks:
      AppendQuoted(out, character);
      out += " needs a blank on each side";
      return;
    default:
      out += MessageText(ec);
  }
}

// Errc::Ok gives an empty string.
std::string Message(Errc ec, char32_t character) {
  std::string out;
  AppendMessage(out, ec, character);
  return out;
}

}  // namespace v4
}  // namespace ondrel::core
