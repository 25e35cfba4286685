#include "ondrel/core/expression.h"

#include <bit>
#include <cstddef>
#include <utility>
#include <vector>

#include "ondrel/core/internal/big_natural_arithmetic.h"
#include "ondrel/core/internal/characters.h"
#include "ondrel/core/internal/digit_run.h"
#include "ondrel/core/internal/quantity.h"
#include "ondrel/core/internal/rational_arithmetic.h"
#include "ondrel/core/internal/reader_words.h"
#include "ondrel/core/powers_of_ten.h"
#include "ondrel/core/utf8.h"

namespace ondrel::core {
namespace {

// An operator waiting for its right operand, or an open parenthesis.
struct Pending {
  bool open = false;  // "(": `negate` tells whether a minus sign stood before it
  bool negate = false;
  Operator op = Operator::Plus;
  std::int64_t column = 0;
  std::size_t offset = 0;
  char32_t character = 0;
};

int Precedence(Operator op) {
  return op == Operator::Times || op == Operator::Divide ? 2 : 1;
}

bool ToOperator(char32_t c, Operator& op) {
  switch (c) {
    case '+':
      op = Operator::Plus;
      return true;
    case '-':
    case 0x2013:  // en dash
    case 0x2212:  // minus sign
      op = Operator::Minus;
      return true;
    case '*':
    case 'x':
    case 0x00D7:  // multiplication sign
      op = Operator::Times;
      return true;
    case '/':
    case 0x00F7:  // division sign
      op = Operator::Divide;
      return true;
    default:
      return false;
  }
}

// Stein's binary GCD of a, b > 0: shifts and subtractions instead of Euclid's divisions, which
// a result over a power of ten, the most common, would need many of.
std::uint64_t BinaryGcd(std::uint64_t a, std::uint64_t b) {
  const int shift = std::countr_zero(a | b);
  a >>= std::countr_zero(a);
  for (;;) {
    b >>= std::countr_zero(b);
    if (a > b) std::swap(a, b);
    b -= a;
    if (b == 0) return a << shift;
  }
}

// The signs the reader takes in front of a number, here also in front of "(".
bool IsSign(char32_t c) {
  return c == '+' || c == '-' || c == 0x2212;
}

// A value on the evaluation stack: on machine words, or the top of `bigs` among the wide ones.
struct Slot {
  SmallValue value;
  Kind kind = Kind::Bare;
  bool small = true;
};

// The evaluation's stacks, kept from one call to the next on a thread so that a line of a file
// allocates nothing; the nesting limit bounds what they hold.
struct Stacks {
  std::vector<Slot> values;
  std::vector<Rational> bigs;
  std::vector<Pending> pending;
};

class Evaluator {
 public:
  Evaluator(std::string_view text, const ReadOptions& options, Stacks& stacks)
      : text_(text),
        unit_(options),
        operand_options_(options),
        values_(stacks.values),
        bigs_(stacks.bigs),
        pending_(stacks.pending) {
    // Operands are read as written; a bare number becomes inches only where the kinds say so.
    operand_options_.unit = Unit::Inch;
    values_.clear();
    bigs_.clear();
    pending_.clear();
  }

  // `words`, when given, takes a result that fits machine words as it is, unreduced, and
  // r.value stays empty; `onWords` says whether it did.
  ExpressionResult Run(SmallValue* words = nullptr, bool* onWords = nullptr) {
    ExpressionResult r;
    if (!Evaluate()) {
      r.ec = fault_.ec;
      r.column = fault_.column;
      r.character = fault_.character;
      r.ptr = text_.data() + fault_.offset;
      return r;
    }
    const Slot& top = values_.back();
    r.kind = top.kind;
    r.ptr = text_.data() + text_.size();
    if (words != nullptr) {
      *onWords = top.small;
      if (top.small) {
        *words = top.value;
        return r;
      }
    }
    if (top.small) {
      SmallValue v = top.value;
      // One of Euclid's steps first: the numerator is mostly far wider than the denominator.
      const std::uint64_t rest = v.numerator % v.denominator;
      const std::uint64_t g = rest == 0 ? v.denominator : BinaryGcd(v.denominator, rest);
      v.numerator /= g;
      v.denominator /= g;
      r.value = ToRational(v);
    } else {
      r.value = Reduced(bigs_.back());
    }
    return r;
  }

 private:
  struct Fault {
    Errc ec = Errc::Ok;
    std::int64_t column = 0;
    std::size_t offset = 0;
    char32_t character = 0;
  };

  bool AtEnd() const { return pos_ >= text_.size(); }
  std::string_view Rest() const { return text_.substr(pos_); }
  char32_t Peek(std::size_t& length) const {
    if (static_cast<unsigned char>(text_[pos_]) < 0x80) {
      length = 1;
      return static_cast<unsigned char>(text_[pos_]);
    }
    return DecodeUtf8Char(Rest(), length);
  }
  // Moves to `to`, counting characters as the reader does: every sequence of UTF-8, or a byte
  // that begins none, is one.
  void MoveTo(std::size_t to) {
    while (pos_ < to) {
      if (static_cast<unsigned char>(text_[pos_]) < 0x80) {
        ++pos_;
        ++col_;
        continue;
      }
      std::size_t length;
      DecodeUtf8Char(Rest(), length);
      pos_ += length;
      ++col_;
    }
  }
  // The blanks at `at`, in bytes, as the reader has them. A space is always one, and a digit, a
  // parenthesis or an operator's ASCII character never is, which spares the common cases the
  // reader's call.
  std::size_t BlanksAt(std::size_t at) const {
    std::size_t n = 0;
    while (at + n < text_.size() && text_[at + n] == ' ') ++n;
    if (at + n >= text_.size()) return n;
    const char c = text_[at + n];
    if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '*' || c == '/' || c == '(' ||
        c == ')' || c == 'x') {
      return n;
    }
    return n + BlankLength(text_.substr(at + n));
  }
  void SkipBlanks() { MoveTo(pos_ + BlanksAt(pos_)); }

  bool Fail(Errc ec, std::int64_t column, std::size_t offset, char32_t character = 0) {
    fault_ = {ec, column, offset, character};
    return false;
  }
  bool FailHere(Errc ec, char32_t character = 0) { return Fail(ec, col_, pos_, character); }

  bool Evaluate() {
    for (;;) {
      if (!ReadOperand()) return false;
      if (operator_at_ != 0) {
        if (!TakeOperatorSeen()) return false;
        continue;
      }
      if (!ReadClosings()) return false;
      const std::size_t end = pos_;
      SkipBlanks();
      if (AtEnd()) break;
      if (!ReadOperator(pos_ != end)) return false;
    }
    if (!Reduce(0)) return false;
    if (!pending_.empty()) {  // only an open parenthesis can be left
      const Pending& open = pending_.back();
      return Fail(Errc::UnclosedParenthesis, open.column, open.offset);
    }
    return true;
  }

  // Any opening parentheses, each with the sign before it, and then one value.
  bool ReadOperand() {
    for (;;) {
      SkipBlanks();
      std::size_t length = 0;
      const char32_t c = AtEnd() ? 0 : Peek(length);
      bool negate = false;
      std::size_t open = pos_;
      if (IsSign(c)) {
        open = pos_ + length;
        open += BlanksAt(open);
        if (open >= text_.size() || text_[open] != '(') break;  // the reader's own sign
        negate = c != '+';
      } else if (c != '(') {
        break;
      }
      MoveTo(open);
      if (++depth_ > kMaxNesting) return FailHere(Errc::NestingTooDeep);
      pending_.push_back({.open = true, .negate = negate, .column = col_, .offset = pos_});
      MoveTo(pos_ + 1);
    }
    if (ReadPlainOperand()) return true;
    // Most values are read straight onto words; the reader's full result is needed only for a
    // fault or a value as wide as BigNatural.
    if (WordRead words; ReadPrefixOnWords(Rest(), operand_options_, words)) {
      Slot& slot = values_.emplace_back();
      slot.kind = words.unit_named ? Kind::Length : Kind::Bare;
      slot.value = {words.numerator, words.denominator, words.negative};
      MoveTo(pos_ + words.length);
      return true;
    }
    const ReadResult read = ReadPrefix(Rest(), operand_options_);
    if (!read) {
      const std::size_t at = pos_ + static_cast<std::size_t>(read.ptr - Rest().data());
      const std::int64_t column = col_ + read.column - 1;
      // "7/ 8": a blank after a "/" that has none before it.
      if (read.ec == Errc::UnexpectedCharacter && BlanksAt(at) != 0 && at > 0 &&
          text_[at - 1] == '/') {
        return Fail(Errc::BlankOnOneSide, column - 1, at - 1, '/');
      }
      if (read.ec == Errc::UnexpectedCharacter && read.character == ')') {
        return Fail(Errc::MissingNumber, column, at);  // "()", "1 + )"
      }
      return Fail(read.ec, column, at, read.character);
    }
    const Kind kind = read.unit_named ? Kind::Length : Kind::Bare;
    Slot& slot = values_.emplace_back();
    slot.kind = kind;
    slot.small = ToSmall(read.inches, slot.value);
    if (!slot.small) bigs_.push_back(Reduced(read.inches));
    MoveTo(pos_ + static_cast<std::size_t>(read.ptr - Rest().data()));
    return true;
  }

  // The plain number "12.345" or "12" of at most 18 digits, the most common operand, read
  // without the reader where the reader's value would surely end after it: at the end, before
  // ")", or before blanks, an ASCII operator and a blank. The same value and kind as the reader's.
  bool ReadPlainOperand() {
    std::uint64_t mantissa;
    int places;
    std::size_t i = pos_;
    if (!ReadPlainNumber(text_, i, operand_options_.decimal_separator, mantissa, places)) {
      return false;
    }
    if (i < text_.size() && text_[i] != ')') {
      const std::size_t op = i + BlanksAt(i);
      if (op == i || op + 1 >= text_.size()) return false;
      const char c = text_[op];
      const bool ascii = c == '+' || c == '-' || c == '*' || c == '/' || c == 'x';
      const std::size_t after = ascii ? BlanksAt(op + 1) : 0;
      if (after == 0) return false;
      // The operator is read already; the evaluation takes it from here.
      operator_at_ = op;
      operand_after_ = op + 1 + after;
    }
    // Not reduced: sums keep the power of ten, and the result is reduced once.
    Slot& slot = values_.emplace_back();  // filled in place, a field at a time
    slot.value.numerator = mantissa;
    slot.value.denominator = PowerOfTen(places);
    col_ += static_cast<std::int64_t>(i - pos_);
    pos_ = i;
    return true;
  }

  // The ASCII operator between blanks that ReadPlainOperand saw after its number.
  bool TakeOperatorSeen() {
    Operator op = Operator::Plus;
    ToOperator(static_cast<unsigned char>(text_[operator_at_]), op);
    MoveTo(operator_at_);
    operator_at_ = 0;
    if (!Reduce(Precedence(op))) return false;
    pending_.push_back({.op = op,
                        .column = col_,
                        .offset = pos_,
                        .character = static_cast<char32_t>(text_[pos_])});
    MoveTo(operand_after_);
    return true;
  }

  // The ")" after an operand, blanks allowed before each.
  bool ReadClosings() {
    for (;;) {
      const std::size_t at = pos_ + BlanksAt(pos_);
      if (at >= text_.size() || text_[at] != ')') return true;
      MoveTo(at);
      if (!Reduce(1)) return false;
      if (pending_.empty()) return FailHere(Errc::UnmatchedParenthesis);
      if (pending_.back().negate) Negate();
      pending_.pop_back();
      --depth_;
      MoveTo(pos_ + 1);
    }
  }

  // Plus, times and division signs mean nothing else in a value, so they may stand without
  // blanks, as on a calculator (1/2+1/4, 2×4); a hyphen, a slash and an x may not, since 3-1/2
  // and 1/2 are values and 2x4 is a board's name.
  static bool StandsWithoutBlanks(char32_t c) {
    return c == '+' || c == '*' || c == 0x00D7 || c == 0x00F7;
  }

  // An operator between blanks, or one of those that may stand without, the cursor after the
  // blanks before it.
  bool ReadOperator(bool blankBefore) {
    std::size_t length = 0;
    const char32_t c = Peek(length);
    Operator op;
    if (!ToOperator(c, op)) {
      if (c == kNotUtf8) {
        return FailHere(Errc::InvalidUtf8, static_cast<unsigned char>(text_[pos_]));
      }
      // Named as the reader names them: a tab separates cells, and what the user cannot see or
      // tell from an operator is named by its code point.
      if (c == '\t') return FailHere(Errc::TabInValue, c);
      if (IsInvisibleCharacter(c)) return FailHere(Errc::InvisibleCharacter, c);
      if (LookAlikeOf(c) != 0) return FailHere(Errc::LookAlikeCharacter, c);
      return FailHere(Errc::UnexpectedCharacter, c);
    }
    // At the end, what is missing is the operand, and the reader says so.
    const bool blankAfter = pos_ + length == text_.size() || BlanksAt(pos_ + length) != 0;
    if (!blankBefore && !blankAfter && !StandsWithoutBlanks(c)) {
      return FailHere(Errc::OperatorWithoutBlanks, c);
    }
    if (blankBefore != blankAfter) return FailHere(Errc::BlankOnOneSide, c);
    if (!Reduce(Precedence(op))) return false;
    pending_.push_back({.op = op, .column = col_, .offset = pos_, .character = c});
    MoveTo(pos_ + length);
    return true;
  }

  // Applies the waiting operators of at least `precedence`, back to the nearest "(".
  bool Reduce(int precedence) {
    while (!pending_.empty() && !pending_.back().open &&
           Precedence(pending_.back().op) >= precedence) {
      const Pending p = pending_.back();
      pending_.pop_back();
      if (const Errc ec = Apply(p.op); ec != Errc::Ok) {
        return Fail(ec, p.column, p.offset, p.character);
      }
    }
    return true;
  }

  // The two values on top of the stack become one: on machine words when they fit, else exactly
  // on BigNatural.
  Errc Apply(Operator op) {
    const Slot right = values_.back();
    values_.pop_back();
    Slot& left = values_.back();
    Kind kind = Kind::Bare;
    bool scaleLeft = false, scaleRight = false;
    if (const Errc ec = KindOf(op, left.kind, right.kind, kind, scaleLeft, scaleRight);
        ec != Errc::Ok) {
      return ec;
    }
    const bool zero = right.small ? right.value.numerator == 0 : bigs_.back().numerator.IsZero();
    if (op == Operator::Divide && zero) return Errc::DivisionByZero;
    const bool scales = (scaleLeft || scaleRight) && unit_.Scales();
    if (left.small && right.small && !scales && SmallApply(op, left.value, right.value)) {
      left.kind = kind;
      return Errc::Ok;
    }
    Quantity r = Take(right);
    Quantity l = Take(left);
    values_.pop_back();
    if (const Errc ec = Combine(op, l, r, unit_); ec != Errc::Ok) return ec;
    Push(std::move(l));
    return Errc::Ok;
  }

  void Push(Quantity q) {
    Slot slot;
    slot.kind = q.kind;
    slot.small = ToSmall(q.value, slot.value);
    if (!slot.small) bigs_.push_back(std::move(q.value));
    values_.push_back(slot);
  }
  // The slot's value, taken off bigs_ when it is wide; the slot on top of the others taken first.
  Quantity Take(const Slot& slot) {
    if (slot.small) return {ToRational(slot.value), slot.kind};
    Quantity q{std::move(bigs_.back()), slot.kind};
    bigs_.pop_back();
    return q;
  }
  void Negate() {
    Slot& top = values_.back();
    if (!top.small) {
      bigs_.back() = Negated(bigs_.back());
    } else if (top.value.numerator != 0) {
      top.value.negative = !top.value.negative;
    }
  }

  std::string_view text_;
  BareUnit unit_;
  ReadOptions operand_options_;
  std::size_t pos_ = 0;
  std::int64_t col_ = 1;
  int depth_ = 0;
  std::size_t operator_at_ = 0;  // an operator already seen after an operand; 0 for none
  std::size_t operand_after_ = 0;
  std::vector<Slot>& values_;
  std::vector<Rational>& bigs_;
  std::vector<Pending>& pending_;
  Fault fault_;
};

}  // namespace

namespace {

// A fault of the whole text rather than of a place in it, at its first column.
ExpressionResult WholeTextFault(std::string_view text, Errc ec, bool* onWords) noexcept {
  ExpressionResult r;
  r.ec = ec;
  r.column = 1;
  r.ptr = text.data();
  if (onWords != nullptr) *onWords = false;
  return r;
}

ExpressionResult EvaluateWith(std::string_view text, const ReadOptions& options, SmallValue* words,
                              bool* onWords) noexcept {
  if (!IsValid(options)) return WholeTextFault(text, Errc::InvalidArgument, onWords);
  try {
    static thread_local Stacks stacks;
    return Evaluator(text, options, stacks).Run(words, onWords);
  } catch (...) {
    // Only a failed allocation gets here: every step reports its own fault. The stacks are
    // bounded by the text and the nesting limit, so it is a text too large for the memory.
    return WholeTextFault(text, Errc::OutOfMemory, onWords);
  }
}

}  // namespace

ExpressionResult Evaluate(std::string_view text, const ReadOptions& options) noexcept {
  return EvaluateWith(text, options, nullptr, nullptr);
}

ExpressionResult Evaluate(std::string_view text, const ReadOptions& options, SmallValue& words,
                          bool& onWords) noexcept {
  onWords = false;
  return EvaluateWith(text, options, &words, &onWords);
}

Errc ValueToAnswer(const Rational& value, Kind kind, const ReadOptions& options,
                   Rational& to_choose) noexcept {
  if (!IsValid(kind) || !IsValid(options) || value.denominator.IsZero()) {
    return Errc::InvalidArgument;
  }
  if (kind != Kind::Bare || options.unit == Unit::Inch) {
    to_choose = value;
    return Errc::Ok;
  }
  BareUnit unit(options);
  try {
    to_choose = Product(value, unit.Inches());
  } catch (const TooLarge&) {
    return Errc::TooLarge;
  }
  return Errc::Ok;
}

}  // namespace ondrel::core
