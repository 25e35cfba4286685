/*
 * Turns one shop-notation text into an exact fraction of inches. Read first tries ReadPlain, which
 * takes bare decimals in a single pass; anything else goes to a Reader, which walks the text once
 * from left to right. There ReadAmount builds a magnitude as numerator over denominator, ReadUnit
 * names its unit, Scaled converts it to inches and Plus joins feet to inches. The sign is kept
 * apart until MakeRational. A fault at any depth is thrown with its column and byte offset and
 * becomes a ReadError in Read, so the parsing steps need no error returns.
 */
#include "ondrel/core/notation.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <utility>

namespace ondrel::core {
namespace {

constexpr int kMaxDigits = 18;  // 10^18 - 1 fits 64 bits, with room for one more digit
constexpr int kMaxPlaces = 36;  // 18 digits behind up to 18 zeros after the separator
// Lies above U+10FFFF, so no decoded character can equal it. U+FFFD would not do, because a text
// may really contain that character.
constexpr char32_t kInvalid = 0xFFFFFFFF;

struct Fault {
  // Column and offset name the same place, in characters from 1 and in bytes from 0; they differ
  // once a multi-byte character has been passed.
  int column;
  std::size_t offset;
  std::string message;
};

struct Vulgar {
  char32_t code;
  std::uint8_t numerator, denominator;
};
constexpr std::array<Vulgar, 18> kVulgar{{
    {0x00BC, 1, 4},
    {0x00BD, 1, 2},
    {0x00BE, 3, 4},
    {0x2150, 1, 7},
    {0x2151, 1, 9},
    {0x2152, 1, 10},
    {0x2153, 1, 3},
    {0x2154, 2, 3},
    {0x2155, 1, 5},
    {0x2156, 2, 5},
    {0x2157, 3, 5},
    {0x2158, 4, 5},
    {0x2159, 1, 6},
    {0x215A, 5, 6},
    {0x215B, 1, 8},
    {0x215C, 3, 8},
    {0x215D, 5, 8},
    {0x215E, 7, 8},
}};

const Vulgar* FindVulgar(char32_t c) {
  for (const Vulgar& v : kVulgar) {
    if (v.code == c) return &v;
  }
  return nullptr;
}

// A magnitude n / d in inches or in the unit read after it.
struct Amount {
  BigNatural n;
  // Never zero: Denominator refuses 0, and powers of ten, the vulgar table and the unit scales are
  // all at least 1. Fractions are not reduced here.
  BigNatural d = BigNatural(1);
};

Amount Plus(const Amount& a, const Amount& b) {
  // Dividing out the common divisor first keeps the denominator at the least common multiple. For
  // 1/4 + 1/6, g is 2, da is 2 and db is 3, giving (1*3 + 1*2) / (2*6) = 5/12.
  const BigNatural g = Gcd(a.d, b.d);
  const BigNatural da = a.d / g, db = b.d / g;
  return {a.n * db + b.n * da, da * b.d};
}

// Inches per unit, as a fraction.
struct Scale {
  std::uint32_t num, den;
};
constexpr Scale InchesPer(Unit u) {
  switch (u) {
    case Unit::Foot:
      return {12, 1};
    case Unit::Millimetre:
      return {5, 127};  // 1 in = 25.4 mm exactly
    case Unit::Centimetre:
      return {50, 127};
    case Unit::Metre:
      return {5000, 127};
    case Unit::Inch:
      break;
  }
  return {1, 1};
}

// Serves one text: the cursor only starts at the beginning on construction. It holds a view of the
// text and a reference to the options, so both must outlive it.
class Reader {
 public:
  Reader(std::string_view text, const ReadOptions& options) : text_(text), options_(options) {}

  // Returns the magnitude in inches and puts the sign in `negative`, so a leading minus covers the
  // whole value: -5' 3" is -(60 + 3), not -60 + 3.
  Amount ReadAll(bool& negative) {
    SkipBlanks();
    negative = false;
    const char32_t first = Peek();
    if (first == '+' || first == '-' || first == 0x2212) {
      negative = first != '+';
      // The sign is quoted before the cursor moves past it, since the message needs it while the
      // fault's column is where the number should have begun.
      const std::string sign = Quoted(first);
      Advance();
      SkipBlanks();
      if (!StartsNumber()) {
        Fail("missing number after " + sign);
      }
    }
    Amount value = ReadAmount();
    SkipBlanks();
    Unit unit = options_.unit;
    const bool named = ReadUnit(unit);
    // Only a written foot mark or word lets inches follow. When feet are merely the default unit,
    // `named` is false and the number is scaled below, with nothing more allowed after it.
    if (named && unit == Unit::Foot) {
      value = Scaled(value, Unit::Foot);
      SkipBlanks();
      if (!AtEnd()) {
        bool hyphen = false;
        // A hyphen here only joins feet to inches, as in 5'-3", and does not make the inches
        // negative.
        if (Peek() == '-') {
          hyphen = true;
          Advance();
          SkipBlanks();
        }
        if (!StartsNumber()) Fail(hyphen ? "missing number after '-'" : Unexpected());
        const Amount inches = ReadAmount();
        SkipBlanks();
        // Saved before ReadUnit moves the cursor, so a wrong second unit is reported where it
        // begins. If no unit follows, `second` stays Inch and the number counts as inches.
        const int col = col_;
        const std::size_t unitAt = pos_;
        Unit second = Unit::Inch;
        if (ReadUnit(second) && second != Unit::Inch) {
          Fail(second == Unit::Foot ? "feet given twice" : "only inches can follow feet", col,
               unitAt);
        }
        // For 5' 3 1/2" this adds 60/1 and 7/2: (60*2 + 7*1) / 2 = 127/2 inches.
        value = Plus(value, inches);
      }
    } else {
      value = Scaled(value, unit);
    }
    SkipBlanks();
    if (!AtEnd()) Fail(Unexpected());
    return value;
  }

 private:
  bool AtEnd() const { return pos_ >= text_.size(); }

  // The code point at the cursor and its length in bytes; kInvalid for a malformed byte.
  char32_t Decode(std::size_t at, std::size_t& length) const {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(text_[i]); };
    const unsigned char c = b(at);
    // Stays 1 on every kInvalid return, so Advance passes a malformed byte as one character and
    // always makes progress.
    length = 1;
    if (c < 0x80) return c;
    int extra;
    char32_t cp;
    char32_t least;
    if (c >= 0xC2 && c <= 0xDF) {
      extra = 1, cp = c & 0x1F, least = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2, cp = c & 0x0F, least = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3, cp = c & 0x07, least = 0x10000;
    } else {
      return kInvalid;
    }
    // The last byte of the sequence is at `at + extra`, so that index must lie inside the text
    // before the loop reads it.
    if (at + extra >= text_.size()) return kInvalid;
    for (int i = 1; i <= extra; ++i) {
      if ((b(at + i) & 0xC0) != 0x80) return kInvalid;
      cp = cp << 6 | (b(at + i) & 0x3F);
    }
    // `least` turns away overlong forms: E0 80 80 has the right shape but decodes to 0, below
    // 0x800. Surrogates and values above U+10FFFF are refused too.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kInvalid;
    length = static_cast<std::size_t>(extra) + 1;
    return cp;
  }

  char32_t Peek() const {
    // A NUL byte in the text also gives 0, so callers that must tell it from the end ask AtEnd as
    // well.
    if (AtEnd()) return 0;
    std::size_t length;
    return Decode(pos_, length);
  }
  void Advance() {
    std::size_t length;
    Decode(pos_, length);
    pos_ += length;
    ++col_;
  }
  static bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
  bool IsSlash(char32_t c) const { return c == '/' || c == 0x2044; }
  bool IsSeparator(char32_t c) const {
    return !AtEnd() && c == static_cast<unsigned char>(options_.decimal_separator);
  }
  bool StartsNumber() const {
    const char32_t c = Peek();
    return !AtEnd() && (IsDigit(c) || IsSeparator(c) || FindVulgar(c) != nullptr);
  }
  void SkipBlanks() {
    while (!AtEnd() && (text_[pos_] == ' ' || text_[pos_] == '\t')) Advance();
  }

  static std::string Quoted(char32_t c) {
    std::string s = "'";
    if (c < 0x80) {
      s += static_cast<char>(c);
    } else if (c < 0x800) {
      s += static_cast<char>(0xC0 | c >> 6);
      s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      s += static_cast<char>(0xE0 | c >> 12);
      s += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      s += static_cast<char>(0xF0 | c >> 18);
      s += static_cast<char>(0x80 | (c >> 12 & 0x3F));
      s += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s + "'";
  }

  // The message for the character at the cursor, which fits nowhere.
  std::string Unexpected() const {
    if (AtEnd()) return "missing number";
    const char32_t c = Peek();
    char buf[48];
    if (c == kInvalid) {
      std::snprintf(buf, sizeof buf, "invalid UTF-8 byte 0x%02X",
                    static_cast<unsigned>(static_cast<unsigned char>(text_[pos_])));
      return buf;
    }
    // Control characters are named by code point, because written raw they would be invisible or
    // disturb the message.
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) {
      std::snprintf(buf, sizeof buf, "unexpected character U+%04X", static_cast<unsigned>(c));
      return buf;
    }
    return "unexpected character " + Quoted(c);
  }

  [[noreturn]] void Fail(std::string message) { Fail(std::move(message), col_, pos_); }
  [[noreturn]] void Fail(std::string message, int column, std::size_t offset) {
    throw Fault{column, offset, std::move(message)};
  }

  // A run of digits as one number; `significant` counts them from the first non-zero digit
  // on, and more than kMaxDigits of those is "number too long" at the first digit too many.
  std::uint64_t Digits(int& count, int& significant) {
    std::uint64_t v = 0;
    count = 0;
    while (!AtEnd() && IsDigit(static_cast<unsigned char>(text_[pos_]))) {
      const unsigned digit = static_cast<unsigned char>(text_[pos_]) - '0';
      if (v != 0 || digit != 0) ++significant;
      // Checked before the multiplication, so `v` never passes 10^18 - 1 and cannot overflow.
      // Leading zeros are free: they leave `v` at zero.
      if (significant > kMaxDigits) Fail("number too long");
      v = v * 10 + digit;
      ++count;
      Advance();
    }
    return v;
  }

  std::uint64_t Denominator() {
    // The start is kept because a zero is known only after all its digits are read, and the fault
    // belongs at the first of them.
    const int col = col_;
    const std::size_t at = pos_;
    int count = 0, significant = 0;
    const std::uint64_t d = Digits(count, significant);
    if (count == 0) Fail(AtEnd() ? "missing denominator after '/'" : Unexpected());
    if (d == 0) Fail("denominator is zero", col, at);
    return d;
  }

  Amount ReadAmount() {
    const char32_t c = Peek();
    if (const Vulgar* v = FindVulgar(c)) {
      Advance();
      return {BigNatural(v->numerator), BigNatural(v->denominator)};
    }
    if (IsSeparator(c)) return Decimal(0, 0, false);
    if (!IsDigit(c)) Fail(Unexpected());
    int count = 0, significant = 0;
    const std::uint64_t whole = Digits(count, significant);
    const char32_t next = Peek();
    // The count goes along so that the 18-digit limit covers both sides of the separator together.
    if (IsSeparator(next)) return Decimal(whole, significant, true);
    // The slash must touch the numerator: in "1 /2" the blank ends the number, and ReadAll then
    // reports the slash.
    if (!AtEnd() && IsSlash(next)) {
      Advance();
      return {BigNatural(whole), BigNatural(Denominator())};
    }
    // A mixed number: blanks or a hyphen between the whole number and its fraction.
    const std::size_t pos = pos_;
    const int col = col_;
    SkipBlanks();
    bool hyphen = false;
    if (Peek() == '-' && !AtEnd()) {
      hyphen = true;
      Advance();
      SkipBlanks();
    }
    if (const Vulgar* v = AtEnd() ? nullptr : FindVulgar(Peek())) {
      Advance();
      return {BigNatural(whole) * BigNatural(v->denominator) + BigNatural(v->numerator),
              BigNatural(v->denominator)};
    }
    // Digits has already taken every adjoining digit, so one found here stands after a blank or
    // hyphen and must begin a fraction.
    if (!AtEnd() && IsDigit(Peek())) {
      int ncount = 0, nsignificant = 0;
      const std::uint64_t numerator = Digits(ncount, nsignificant);
      if (AtEnd()) Fail("missing '/' after numerator");
      if (!IsSlash(Peek())) Fail(Unexpected());
      Advance();
      const BigNatural d(Denominator());
      // 3 1/2 becomes (3*2 + 1) / 2 = 7/2. The product may reach about 10^36, hence BigNatural
      // rather than 64 bits.
      return {BigNatural(whole) * d + BigNatural(numerator), d};
    }
    if (hyphen) Fail("missing number after '-'");
    pos_ = pos;  // the blanks belong before a unit
    col_ = col;
    return {BigNatural(whole), BigNatural(1)};
  }

  // The digits after the separator, the whole part already read.
  Amount Decimal(std::uint64_t whole, int significant, bool digitsBefore) {
    const int sepCol = col_;
    const std::size_t sepAt = pos_;
    Advance();
    // Carries on from the whole part as if there were no separator: 12.345 gives 12345 with 3
    // places, so 12345/1000.
    std::uint64_t mantissa = whole;
    int places = 0;
    while (!AtEnd() && IsDigit(static_cast<unsigned char>(text_[pos_]))) {
      const unsigned digit = static_cast<unsigned char>(text_[pos_]) - '0';
      if (mantissa != 0 || digit != 0) ++significant;
      if (significant > kMaxDigits || places == kMaxPlaces) Fail("number too long");
      mantissa = mantissa * 10 + digit;
      ++places;
      Advance();
    }
    // "3." is taken as 3 and ".5" as 1/2, but a separator with no digit on either side is a fault
    // at the separator.
    if (places == 0 && !digitsBefore) {
      Fail(
          "missing digits around " + Quoted(static_cast<unsigned char>(options_.decimal_separator)),
          sepCol, sepAt);
    }
    return {BigNatural(mantissa), Pow10(places)};
  }

  // A unit name or mark at the cursor, longest name first; false (cursor kept) when none.
  bool ReadUnit(Unit& unit) {
    if (AtEnd()) return false;
    const char32_t c = Peek();
    if (c == '"' || c == 0x2033) {
      Advance();
      unit = Unit::Inch;
      return true;
    }
    if (c == '\'' || c == 0x2032) {
      Advance();
      unit = Unit::Foot;
      return true;
    }
    struct Name {
      std::string_view text;
      Unit unit;
    };
    static constexpr std::array<Name, 9> kNames{{
        {"inches", Unit::Inch},
        {"inch", Unit::Inch},
        {"in", Unit::Inch},
        {"feet", Unit::Foot},
        {"foot", Unit::Foot},
        {"ft", Unit::Foot},
        {"mm", Unit::Millimetre},
        {"cm", Unit::Centimetre},
        {"m", Unit::Metre},
    }};
    // Order matters: were "in" tried before "inches", the rest, "ches", would be reported as
    // unexpected. The names are ASCII, so their byte length is also their width in columns.
    for (const Name& name : kNames) {
      if (text_.size() - pos_ < name.text.size()) continue;
      bool same = true;
      for (std::size_t i = 0; i < name.text.size() && same; ++i) {
        char ch = text_[pos_ + i];
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
        same = ch == name.text[i];
      }
      if (!same) continue;
      pos_ += name.text.size();
      col_ += static_cast<int>(name.text.size());
      unit = name.unit;
      return true;
    }
    return false;
  }

  static Amount Scaled(const Amount& a, Unit unit) {
    const Scale s = InchesPer(unit);
    if (s.num == 1 && s.den == 1) return a;
    return {a.n * BigNatural(s.num), a.d * BigNatural(s.den)};
  }

  std::string_view text_;
  const ReadOptions& options_;
  std::size_t pos_ = 0;
  int col_ = 1;
};

// The plain decimal "12.345" or whole number "12" of at most 18 digits, the form of most
// lines, read without the general reader; the same value it would give. False for anything else.
bool ReadPlain(std::string_view text, char separator, Reading& r) {
  // 19 bytes hold 18 digits and a separator. Even 19 digits stay below 2^64, so the loop cannot
  // overflow before the digit count is checked.
  if (text.empty() || text.size() > 19) return false;
  std::uint64_t mantissa = 0;
  int digits = 0, places = -1;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
      ++digits;
      if (places >= 0) ++places;
    } else if (c == separator && places < 0) {
      places = 0;
    } else {
      return false;
    }
  }
  if (digits == 0 || digits > kMaxDigits) return false;
  // `r` is written only from here on, so after a refusal the general reader starts with an
  // untouched result.
  r.ok = true;
  r.value.negative = false;
  r.value.numerator = BigNatural(mantissa);
  r.value.denominator = Pow10(places < 0 ? 0 : places);
  return true;
}

}  // namespace

Reading Read(std::string_view text, const ReadOptions& options) {
  Reading r;
  // Only for inches, because ReadPlain does not scale.
  if (options.unit == Unit::Inch && ReadPlain(text, options.decimal_separator, r)) return r;
  try {
    Reader reader(text, options);
    bool negative = false;
    Amount a = reader.ReadAll(negative);
    r.value = MakeRational(negative, std::move(a.n), std::move(a.d));
    r.ok = true;
  } catch (const Fault& f) {
    r.error = {f.column, f.offset, f.message};
  } catch (const TooLarge& e) {
    // Raised by the arithmetic rather than by a character, so there is no better place to point to
    // than the start.
    r.error = {1, 0, e.what()};
  }
  return r;
}

}  // namespace ondrel::core
