#include "ondrel/core/notation.h"

#include <array>
#include <cstdint>
#include <utility>

#include "ondrel/core/internal/characters.h"
#include "ondrel/core/internal/digit_run.h"
#include "ondrel/core/internal/exact.h"
#include "ondrel/core/internal/read_exact.h"
#include "ondrel/core/powers_of_ten.h"
#include "ondrel/core/utf8.h"

namespace ondrel::core {
inline namespace v4 {
namespace {

constexpr int kMaxDigits = 18;  // 10^18 - 1 fits 64 bits, with room for one more digit
constexpr int kMaxPlaces = 36;  // 18 digits behind up to 18 zeros after the separator
// A fault found deep in the reader; Read and ReadPrefix turn it into their result. It is
// returned, not thrown: a rejected value is common input, and unwinding cost ten times its read.
using Fault = TextFault;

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

static_assert(
    [] {
      for (std::size_t i = 1; i < kVulgar.size(); ++i) {
        if (kVulgar[i - 1].code >= kVulgar[i].code) return false;
      }
      return true;
    }(),
    "FindVulgar's early out needs the codes in order");

const Vulgar* FindVulgar(char32_t c) {
  if (c < kVulgar.front().code) return nullptr;  // every digit, letter and mark of most values
  for (const Vulgar& v : kVulgar) {
    if (v.code == c) return &v;
  }
  return nullptr;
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

// A value read in `unit` as inches, exactly; false where the arithmetic cannot hold it.
bool ScaleToInches(Exact& a, Unit unit) {
  if (unit == Unit::Inch) return true;
  const Scale s = InchesPer(unit);
  return a.Scale(s.num, s.den);
}

// The blanks people's programs put between the parts of a value: space, no-break space, the
// typographic spaces (thin, narrow no-break, figure ...) and the ideographic space. A tab is a
// blank only around a value, never inside it, since there it stands between two cells.
constexpr bool IsBlank(char32_t c) {
  return c == ' ' || c == 0xA0 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}
constexpr bool IsOuterBlank(char32_t c) {
  return c == '\t' || IsBlank(c);
}
// A hyphen, en dash or minus sign joins a whole number to its fraction, or feet to inches.
constexpr bool IsJoiner(char32_t c) {
  return c == '-' || c == 0x2013 || c == 0x2212;
}

class Reader {
 public:
  Reader(std::string_view text, const ReadOptions& options, bool prefix)
      : text_(text),
        separator_(static_cast<unsigned char>(options.decimal_separator)),
        default_unit_(options.unit),
        prefix_(prefix) {}

  std::size_t Position() const { return pos_; }
  bool UnitNamed() const { return unit_named_; }
  // After a fault every step returns at once, with whatever it holds, and the fault stays the
  // first one found.
  bool Failed() const { return fault_.ec != Errc::Ok; }
  const Fault& FaultFound() const { return fault_; }

  // The value into `value`, its sign apart. The text's first `digits` bytes may be digits already
  // scanned, of value `head` (none when 0): the number goes on after them.
  void ReadAll(Exact& value, bool& negative, std::size_t digits, std::uint64_t head) {
    negative = false;
    if (digits != 0) {
      pos_ = digits;
      AfterDigits(value, head, digits);
    } else {
      SkipOuterBlanks();
      const char32_t first = Peek();
      if (first == '+' || first == '-' || first == 0x2212) {
        negative = first != '+';
        Advance();
        SkipBlanks();
        if (!StartsNumber()) {
          FailMissingAfter(first);
          return;
        }
      }
      ReadMagnitude(value);
    }
    if (Failed()) return;
    const Mark end = Here();
    SkipBlanks();
    Unit unit = default_unit_;
    unit_named_ = ReadUnit(unit);
    if (!unit_named_) Restore(end);  // the blanks belong to whatever follows
    ToInches(value, unit);
    if (unit_named_ && unit == Unit::Foot) ReadInchesAfterFeet(value);
    if (prefix_ || Failed()) return;
    FailUnlessOnlyBlanksFollow();
  }

 private:
  // Feet read, inches may follow: 5' 3, 5'3", 5'-3 1/2".
  void ReadInchesAfterFeet(Exact& value) {
    Mark end = Here();
    SkipBlanks();
    if (!AtValueEnd()) {
      bool hyphen = false;
      const char32_t joiner = Peek();
      if (IsJoiner(joiner) && (!prefix_ || (Here() == end && !BlankAfterCursor()))) {
        hyphen = true;
        Advance();
        SkipBlanks();
      }
      if (StartsNumber()) {
        Exact inches;
        ReadMagnitude(inches);
        if (Failed()) return;
        end = Here();
        SkipBlanks();
        const Mark unitAt = Here();
        Unit second = Unit::Inch;
        if (ReadUnit(second)) {
          if (second != Unit::Inch) {
            Fail(second == Unit::Foot ? Errc::FeetGivenTwice : Errc::OnlyInchesAfterFeet, 0,
                 unitAt);
            return;
          }
          end = Here();
        }
        if (!value.Add(inches)) FailTooLarge();
      } else if (!prefix_) {
        if (hyphen) {
          FailMissingAfter(joiner);
        } else {
          FailUnexpected();
        }
        return;
      }
    }
    Restore(end);
  }

  // A place to come back to. Its column is counted only for a fault, from the text's start, so
  // that a step costs no count.
  using Mark = std::size_t;
  Mark Here() const { return pos_; }
  void Restore(Mark m) { pos_ = m; }

  bool AtEnd() const { return pos_ >= text_.size(); }
  // The byte at the cursor, -1 at the end: an ASCII mark is told by one comparison.
  int Byte() const { return AtEnd() ? -1 : static_cast<unsigned char>(text_[pos_]); }
  char32_t CharAt(std::size_t at, std::size_t& length) const {
    if (at >= text_.size()) {
      length = 0;
      return 0;
    }
    const unsigned char byte = static_cast<unsigned char>(text_[at]);
    if (byte < 0x80) {
      length = 1;
      return byte;
    }
    return DecodeUtf8Char(text_.substr(at), length);
  }
  // Whether a blank follows the character at the cursor.
  bool BlankAfterCursor() const {
    std::size_t length, next;
    CharAt(pos_, length);
    return length != 0 && IsBlank(CharAt(pos_ + length, next));
  }
  // Whether nothing but blanks, tabs among them, is left.
  bool AtValueEnd() const {
    std::size_t at = pos_, length;
    while (at < text_.size() && IsOuterBlank(CharAt(at, length))) at += length;
    return at >= text_.size();
  }

  // An ASCII byte is its own character, and most values hold nothing else: it is taken without
  // the decoder's call.
  [[gnu::always_inline]] char32_t Peek() const {
    if (AtEnd()) return 0;
    const unsigned char byte = static_cast<unsigned char>(text_[pos_]);
    if (byte < 0x80) return byte;
    std::size_t length;
    return DecodeUtf8Char(text_.substr(pos_), length);
  }
  [[gnu::always_inline]] void Advance() {
    if (!AtEnd() && static_cast<unsigned char>(text_[pos_]) < 0x80) {
      ++pos_;
    } else {
      std::size_t length;
      DecodeUtf8Char(text_.substr(pos_), length);
      pos_ += length;
    }
  }
  static bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
  // The solidus, the fraction slash and the division slash.
  bool IsSlash(char32_t c) const { return c == '/' || c == 0x2044 || c == 0x2215; }
  bool IsSeparator(char32_t c) const { return !AtEnd() && c == static_cast<char32_t>(separator_); }
  bool StartsNumber() const {
    const char32_t c = Peek();
    return !AtEnd() && (IsDigit(c) || IsSeparator(c) || FindVulgar(c) != nullptr);
  }
  // Spaces, the common blank, a byte at a time; the decoder only for a character past ASCII.
  template <bool kOuter>
  void SkipBlanksOf() {
    for (;;) {
      while (pos_ < text_.size() && (text_[pos_] == ' ' || (kOuter && text_[pos_] == '\t'))) {
        ++pos_;
      }
      if (AtEnd() || static_cast<unsigned char>(text_[pos_]) < 0x80) return;
      std::size_t length;
      const char32_t c = DecodeUtf8Char(text_.substr(pos_), length);
      if (!(kOuter ? IsOuterBlank(c) : IsBlank(c))) return;
      pos_ += length;
    }
  }
  void SkipBlanks() { SkipBlanksOf<false>(); }
  void SkipOuterBlanks() { SkipBlanksOf<true>(); }

  // The end of the value: blanks and tabs may follow it, anything else is a fault, and a tab
  // with more after it stood between two cells.
  void FailUnlessOnlyBlanksFollow() {
    SkipBlanks();
    if (AtEnd()) return;
    if (Peek() != '\t') return FailUnexpected();
    const Mark tab = Here();
    SkipOuterBlanks();
    if (!AtEnd()) Fail(Errc::TabInValue, '\t', tab);
  }

  // A digit, a '.', a ',' and the digits after it: the comma of a decimal written with the
  // other separator, rather than a thousands separator (1,234.5) or a list (1,2,3).
  bool DecimalCommaAt(std::size_t at) const {
    if (separator_ != '.' || at == 0 || !IsDigit(text_[at - 1])) return false;
    std::size_t i = at + 1;
    if (i >= text_.size() || !IsDigit(text_[i])) return false;
    while (i < text_.size() && IsDigit(text_[i])) ++i;
    return i >= text_.size() || (text_[i] != '.' && text_[i] != ',');
  }

  // The character at the cursor fits nowhere. The faults are kept out of the way of the steps.
  [[gnu::cold]] void FailUnexpected() {
    if (AtEnd()) return Fail(Errc::MissingNumber);
    const char32_t c = Peek();
    if (c == kNotUtf8) return Fail(Errc::InvalidUtf8, static_cast<unsigned char>(text_[pos_]));
    if (c == '\t') return Fail(Errc::TabInValue, c);
    if (IsInvisibleCharacter(c)) return Fail(Errc::InvisibleCharacter, c);
    if (LookAlikeOf(c) != 0) return Fail(Errc::LookAlikeCharacter, c);
    if (c == ',' && DecimalCommaAt(pos_)) return Fail(Errc::DecimalComma, c);
    Fail(Errc::UnexpectedCharacter, c);
  }

  // No number after a sign or a joiner: a character the user cannot see or tell apart from
  // the notation's own is named, else the sign or joiner is.
  [[gnu::cold]] void FailMissingAfter(char32_t sign) {
    const char32_t c = Peek();
    if (!AtEnd() && (c == '\t' || IsInvisibleCharacter(c) || LookAlikeOf(c) != 0)) {
      return FailUnexpected();
    }
    Fail(Errc::MissingNumberAfter, sign);
  }

  void Fail(Errc ec, char32_t character = 0) { Fail(ec, character, Here()); }
  [[gnu::cold]] void Fail(Errc ec, char32_t character, Mark at) {
    if (!Failed()) {
      fault_ = {ec, static_cast<std::int64_t>(CharacterCount(text_.substr(0, at))) + 1, at,
                character};
    }
  }

  // A run of digits as one number, `count` of them. More than kMaxDigits counted from the first
  // that is not zero are "number too long" at the first digit too many; a run no longer than
  // that cannot be, and is taken a word at a time, without a test a digit.
  std::uint64_t Digits(std::size_t& count) {
    const std::size_t start = pos_;
    std::uint64_t v = 0;
    count = ReadDigitRun(text_, pos_, v);
    if (count <= kMaxDigits) return v;
    return DigitsOneByOne(start, count);  // leading zeros, or a fault
  }
  [[gnu::noinline]] std::uint64_t DigitsOneByOne(std::size_t start, std::size_t& count) {
    pos_ = start;
    std::uint64_t v = 0;
    int significant = 0;
    while (!AtEnd() && IsDigit(static_cast<unsigned char>(text_[pos_]))) {
      const unsigned digit = static_cast<unsigned char>(text_[pos_]) - '0';
      if (v != 0 || digit != 0) ++significant;
      if (significant > kMaxDigits) {
        Fail(Errc::NumberTooLong);
        break;
      }
      v = v * 10 + digit;
      ++pos_;
    }
    count = pos_ - start;
    return v;
  }

  std::uint64_t Denominator() {
    const Mark at = Here();
    std::size_t count;
    const std::uint64_t d = Digits(count);
    if (Failed()) return 1;
    if (count == 0) {
      if (AtEnd()) {
        Fail(Errc::MissingDenominator);
      } else {
        FailUnexpected();
      }
      return 1;
    }
    if (d == 0) {
      Fail(Errc::DenominatorIsZero, 0, at);
      return 1;
    }
    return d;
  }

  // A number into `value`, most often begun by a digit; its ASCII marks told by their bytes
  // alone. Each form assigns its own terms as it ends; a fault leaves `value` to be dropped.
  void ReadMagnitude(Exact& value) {
    if (!IsDigit(static_cast<char32_t>(Byte()))) return ReadMagnitudeOfMark(value);
    std::size_t count;
    const std::uint64_t whole = Digits(count);
    if (Failed()) return;
    AfterDigits(value, whole, count);
  }

  // The number after its first `count` digits, of value `whole`.
  void AfterDigits(Exact& value, std::uint64_t whole, std::size_t count) {
    const int next = Byte();
    if (next == separator_) return Decimal(value, whole, count, true);
    if (next == '/' || (next >= 0x80 && IsSlash(Peek()))) {
      Advance();
      const std::uint64_t denominator = Denominator();
      return value.Assign(whole, denominator);
    }
    // Only a blank or a joiner, ' ' or '-' in ASCII, leads to a fraction: a mark, a letter or
    // the end is told at once.
    if (next < 0x80 && next != ' ' && next != '-') return value.Assign(whole, 1);
    AfterWhole(value, whole);
  }

  // A number that begins with no digit: a vulgar fraction, or a decimal begun by its separator.
  [[gnu::noinline]] void ReadMagnitudeOfMark(Exact& value) {
    const char32_t c = Peek();
    if (const Vulgar* v = FindVulgar(c)) {
      Advance();
      return value.Assign(v->numerator, v->denominator);
    }
    if (IsSeparator(c)) return Decimal(value, 0, 0, false);
    FailUnexpected();
  }

  // A mixed number: blanks or a hyphen between the whole number and its fraction.
  void AfterWhole(Exact& value, std::uint64_t whole) {
    const Mark afterWhole = Here();
    SkipBlanks();
    bool hyphen = false;
    char32_t joiner = 0;
    if (const int b = Byte(); b == '-' || (b >= 0x80 && IsJoiner(Peek()))) {
      joiner = Peek();
      // In a longer text a hyphen with a blank beside it is no joiner: the value ends before it.
      if (prefix_ && (Here() != afterWhole || BlankAfterCursor())) {
        Restore(afterWhole);
        return value.Assign(whole, 1);
      }
      hyphen = true;
      Advance();
      SkipBlanks();
    }
    if (IsDigit(static_cast<char32_t>(Byte()))) {
      const Mark numeratorAt = Here();
      std::size_t count;
      const std::uint64_t numerator = Digits(count);
      if (Failed()) return;
      const int slash = Byte();
      if (slash != '/' && !(slash >= 0x80 && IsSlash(Peek()))) {
        if (prefix_ && !hyphen) {  // "3 7" in a longer text: the value is the 3
          Restore(afterWhole);
          return value.Assign(whole, 1);
        }
        if (AtEnd()) {
          Fail(Errc::MissingSlash);
        } else {
          FailUnexpected();
        }
        return;
      }
      Advance();
      const std::uint64_t denominator = Denominator();
      if (Failed()) return;
      // 3 7/2 is a slip, not 6 1/2: after a whole number only a proper fraction stands.
      if (numerator >= denominator) {
        Fail(Errc::ImproperFraction, 0, numeratorAt);
        return;
      }
      return value.AssignMixed(whole, numerator, denominator);
    }
    if (const Vulgar* v = AtEnd() ? nullptr : FindVulgar(Peek())) {
      Advance();
      return value.AssignMixed(whole, v->numerator, v->denominator);
    }
    if (hyphen) {
      FailMissingAfter(joiner);
      return;
    }
    Restore(afterWhole);  // the blanks belong before a unit
    return value.Assign(whole, 1);
  }

  // The digits after the separator, the whole part (`wholeDigits` digits) already read.
  void Decimal(Exact& value, std::uint64_t whole, std::size_t wholeDigits, bool digitsBefore) {
    const Mark separatorAt = Here();
    Advance();
    const Mark placesAt = Here();
    std::uint64_t run = 0;
    std::size_t digits = ReadDigitRun(text_, pos_, run);
    if (digits == 0 && !digitsBefore) {
      Fail(Errc::MissingDigits, static_cast<char32_t>(separator_), separatorAt);
      return;
    }
    // Within kMaxDigits in all no count can be exceeded: one scan, and the zeros that end the
    // places taken off, since they add nothing to the value (1.50 is 15 tenths).
    if (wholeDigits + digits <= kMaxDigits) {
      while (digits > 0 && run % 10 == 0) {
        run /= 10;
        --digits;
      }
      const int places = static_cast<int>(digits);
      return value.Assign(whole * PowerOfTen(places) + run, PowerOfTen(places));  // <= 18 places
    }
    DecimalDigitByDigit(value, whole, placesAt);
  }
  [[gnu::noinline]] void DecimalDigitByDigit(Exact& value, std::uint64_t whole, Mark placesAt) {
    Restore(placesAt);
    int significant = 0;  // the whole part's, from its first digit that is not zero
    for (std::uint64_t w = whole; w != 0; w /= 10) ++significant;
    std::uint64_t mantissa = whole;
    int places = 0;
    // Zeros after the last other digit add nothing to the value, so they are counted only once
    // a digit follows them: 1.5000000000000000000 is 1 1/2, not a number too long.
    int zeros = 0;
    Mark zerosAt = Here();
    while (!AtEnd() && IsDigit(static_cast<unsigned char>(text_[pos_]))) {
      const unsigned digit = static_cast<unsigned char>(text_[pos_]) - '0';
      if (digit == 0) {
        if (zeros == 0) zerosAt = Here();
        ++zeros;
        Advance();
        continue;
      }
      for (int z = 0; z < zeros; ++z) {  // the zeros were inside the number after all
        if (mantissa != 0) ++significant;
        if (significant > kMaxDigits || places == kMaxPlaces) {
          Fail(Errc::NumberTooLong, 0, zerosAt + static_cast<std::size_t>(z));
          return;
        }
        mantissa *= 10;
        ++places;
      }
      zeros = 0;
      ++significant;
      if (significant > kMaxDigits || places == kMaxPlaces) {
        Fail(Errc::NumberTooLong);
        return;
      }
      mantissa = mantissa * 10 + digit;
      ++places;
      Advance();
    }
    value.AssignDecimal(mantissa, places);
  }

  // A unit name or mark at the cursor, longest name first; false (cursor kept) when none.
  bool ReadUnit(Unit& unit) {
    // Past the ASCII marks every unit begins with a letter or a byte past ASCII: the end, a
    // blank, a digit or an operator, which most often follow a number, begin none.
    const int first = Byte();
    if (first == '"' || first == '\'') {
      ++pos_;
      unit = first == '"' ? Unit::Inch : Unit::Foot;
      return true;
    }
    return first >= 'A' && ReadUnitName(unit);
  }
  // A name, or a mark past ASCII.
  bool ReadUnitName(Unit& unit) {
    // Every name begins with one of four letters, either case.
    switch (const char first = text_[pos_]) {
      case 'I':
      case 'i':
        if (!TakeName("in")) return false;
        unit = Unit::Inch;
        if (TakeName("ch")) {
          TakeName("es");
        } else {
          TakeAbbreviationDot();
        }
        return true;
      case 'F':
      case 'f':
        if (TakeName("feet") || TakeName("foot")) {
          unit = Unit::Foot;
          return true;
        }
        if (!TakeName("ft")) return false;
        unit = Unit::Foot;
        TakeAbbreviationDot();
        return true;
      case 'M':
      case 'm':
        ++pos_;
        unit = Unit::Metre;
        if (TakeName("m")) unit = Unit::Millimetre;
        return true;
      case 'C':
      case 'c':
        if (!TakeName("cm")) return false;
        unit = Unit::Centimetre;
        return true;
      default:
        if (static_cast<unsigned char>(first) < 0x80) return false;
        break;
    }
    std::size_t length;
    const char32_t c = DecodeUtf8Char(text_.substr(pos_), length);
    if (c == 0x2033 || c == 0x201D) {  // the double prime and the closing quote
      unit = Unit::Inch;
    } else if (c == 0x2032 || c == 0x2019) {  // the prime and the apostrophe
      unit = Unit::Foot;
    } else {
      return false;
    }
    pos_ += length;
    return true;
  }
  // A unit's name, in either case, taken at the cursor if it stands there.
  bool TakeName(std::string_view name) {
    if (text_.size() - pos_ < name.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
      if ((text_[pos_ + i] | 0x20) != name[i]) return false;  // names are lowercase letters
    }
    pos_ += name.size();
    return true;
  }
  // The abbreviations' own dot, "in." and "ft.", unless a digit follows it: in "3ft.5in" it is
  // the point of .5.
  void TakeAbbreviationDot() {
    if (pos_ < text_.size() && text_[pos_] == '.' &&
        (pos_ + 1 >= text_.size() || !IsDigit(static_cast<unsigned char>(text_[pos_ + 1])))) {
      ++pos_;
    }
  }

  void ToInches(Exact& a, Unit unit) {
    if (!ScaleToInches(a, unit)) FailTooLarge();
  }
  // A value too wide for the exact arithmetic is a fault of the whole text. No value of 18
  // digits and 36 places comes near, but the reader does not rest on that.
  void FailTooLarge() { Fail(Errc::TooLarge, 0, 0); }

  std::string_view text_;
  int separator_;  // as a byte's value
  Unit default_unit_;
  bool prefix_;
  bool unit_named_ = false;
  std::size_t pos_ = 0;
  Fault fault_;
};

// Whether a plain number that ends at text[i] surely ends the value: at the end of the text,
// and in a longer text before ')', '+' or '*', or before spaces and an ASCII operator, where the
// general reader would stop too (a hyphen or slash after a blank joins nothing there).
bool PlainNumberEnds(std::string_view text, std::size_t i, bool prefix) {
  if (i == text.size()) return true;
  if (!prefix) return false;
  // Sets of ASCII bytes below 64, tested by one shift: an expression's plus and minus signs come
  // in turns that a chain of comparisons mispredicts.
  constexpr auto kSet = [](std::string_view bytes) {
    std::uint64_t set = 0;
    for (const char b : bytes) set |= std::uint64_t{1} << b;
    return set;
  };
  constexpr std::uint64_t kEndsAlone = kSet(")+*"), kOperators = kSet("+-*/");
  const auto in = [](std::uint64_t set, unsigned char b) { return b < 64 && (set >> b & 1) != 0; };
  const unsigned char c = static_cast<unsigned char>(text[i]);
  if (in(kEndsAlone, c)) return true;
  if (c != ' ') return false;
  while (++i < text.size() && text[i] == ' ') {
  }
  if (i == text.size()) return false;
  const unsigned char op = static_cast<unsigned char>(text[i]);
  return in(kOperators, op) || op == 'x';
}

}  // namespace

Exact InchesIn(Unit unit) {
  const Scale s = InchesPer(unit);
  return {s.num, s.den};
}

namespace {

// ReadExact past its plain decimals, out of line: the general reader's frame and saved registers
// would otherwise be set up for every plain line too. `digits` bytes of whole number the scan has
// read, `mantissa` their value, are where the reader goes on from.
[[gnu::noinline]] void ReadGeneral(std::string_view text, const ReadOptions& options, bool prefix,
                                   Exact& value, ExactRead& read, std::size_t digits,
                                   std::uint64_t mantissa) {
  Reader reader(text, options, prefix);
  bool negative = false;
  reader.ReadAll(value, negative, digits, mantissa);
  if (const Fault& f = reader.FaultFound(); f.ec != Errc::Ok) {
    value.Assign(0, 1);
    read.ec = f.ec;
    read.column = f.column;
    read.length = f.offset;
    read.character = f.character;
    return;
  }
  if (negative) value.Negate();
  read.length = reader.Position();
  read.unit_named = reader.UnitNamed();
}

}  // namespace

void ReadExact(std::string_view text, const ReadOptions& options, bool prefix, Exact& value,
               ExactRead& read) {
  read.ec = Errc::Ok;
  read.unit_named = false;
  std::uint64_t mantissa;
  int places;
  std::size_t i = 0;
  const bool plain = ReadPlainNumber(text, i, options.decimal_separator, mantissa, places);
  if (plain && PlainNumberEnds(text, i, prefix)) {
    value.Assign(mantissa, PowerOfTen(places));  // at most 18 places
    read.length = i;
    if (ScaleToInches(value, options.unit)) return;
  }
  // Digits the scan has read, and no separator after them, are where the reader goes on from.
  const std::size_t digits =
      plain && places == 0 && text[i - 1] != options.decimal_separator ? i : 0;
  ReadGeneral(text, options, prefix, value, read, digits, mantissa);
}

namespace {

ReadResult ReadWith(std::string_view text, const ReadOptions& options, bool prefix) noexcept {
  Exact value;
  ExactRead read;
  ReadExact(text, options, prefix, value, read);
  ReadResult r;
  r.ptr = text.data() + read.length;
  r.ec = read.ec;
  r.column = read.column;
  r.character = read.character;
  r.unit_named = read.unit_named;
  if (read) r.inches = value.ToRational();
  return r;
}

}  // namespace

bool IsValid(const ReadOptions& options) noexcept {
  if (options.decimal_separator != '.' && options.decimal_separator != ',') return false;
  switch (options.unit) {
    case Unit::Inch:
    case Unit::Foot:
    case Unit::Millimetre:
    case Unit::Centimetre:
    case Unit::Metre:
      return true;
  }
  return false;
}

namespace {

ReadResult Refused(std::string_view text) noexcept {
  ReadResult r;
  r.ec = Errc::InvalidArgument;
  r.column = 1;
  r.ptr = text.data();
  return r;
}

}  // namespace

ReadResult Read(std::string_view text, const ReadOptions& options) noexcept {
  if (!IsValid(options)) return Refused(text);
  return ReadWith(text, options, false);
}

bool IsBlankText(std::string_view text) noexcept {
  while (!text.empty()) {
    std::size_t length;
    if (!IsOuterBlank(DecodeUtf8Char(text, length))) return false;
    text.remove_prefix(length);
  }
  return true;
}

ReadResult ReadPrefix(std::string_view text, const ReadOptions& options) noexcept {
  if (!IsValid(options)) return Refused(text);
  return ReadWith(text, options, true);
}

std::size_t BlankLength(std::string_view text) noexcept {
  // The reader's own blanks, so that an expression's operators stand where the reader stops.
  std::size_t n = 0, length = 0;
  while (n < text.size() && IsBlank(DecodeUtf8Char(text.substr(n), length))) n += length;
  return n;
}

}  // namespace v4
}  // namespace ondrel::core
