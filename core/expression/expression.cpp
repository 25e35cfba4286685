#include "ondrel/core/expression.h"

#include <array>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <type_traits>

#include "ondrel/core/internal/characters.h"
#include "ondrel/core/internal/quantity.h"
#include "ondrel/core/internal/read_exact.h"
#include "ondrel/core/utf8.h"

namespace ondrel::core {
inline namespace v4 {
namespace {

// An operator waiting for its right operand, or an open parenthesis.
struct Pending {
  bool open = false;  // "(": `negate` tells whether a minus sign stood before it
  bool negate = false;
  Operator op = Operator::Plus;
  std::size_t offset = 0;
  char32_t character = 0;
};

int Precedence(Operator op) {
  return op == Operator::Times || op == Operator::Divide ? 2 : 1;
}

constexpr bool OperatorOf(char32_t c, Operator& op) {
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

// OperatorOf for every ASCII character, worked out at compile time: a line's plus and minus
// signs in random turns are looked up rather than branched on.
struct AsciiOperator {
  bool is = false;
  Operator op = Operator::Plus;
};
constexpr std::array<AsciiOperator, 0x80> kAsciiOperators = [] {
  std::array<AsciiOperator, 0x80> table{};
  for (char32_t c = 0; c < 0x80; ++c) table[c].is = OperatorOf(c, table[c].op);
  return table;
}();

bool ToOperator(char32_t c, Operator& op) {
  if (c >= 0x80) return OperatorOf(c, op);
  op = kAsciiOperators[c].op;
  return kAsciiOperators[c].is;
}

// The signs the reader takes in front of a number, here also in front of "(".
bool IsSign(char32_t c) {
  return c == '+' || c == '-' || c == 0x2212;
}

// A stack of values that can be copied byte for byte, growing without exceptions: a failed
// allocation is the evaluation's fault OutOfMemory, not an unwinding through the core.
template <class T>
class Stack {
  static_assert(std::is_trivially_copyable_v<T>, "moved by realloc");

 public:
  Stack() = default;
  Stack(const Stack&) = delete;
  Stack& operator=(const Stack&) = delete;
  ~Stack() { std::free(items_); }
  // A new item on top, made in place and not zeroed: the caller fills it.
  T* PushNew() {
    if (!Grow()) return nullptr;
    return ::new (static_cast<void*>(items_ + size_++)) T;
  }
  // The top item is taken off; it stays readable until the next push.
  const T& Pop() { return items_[--size_]; }
  T& Back() { return items_[size_ - 1]; }
  bool Empty() const { return size_ == 0; }
  void Clear() { size_ = 0; }

 private:
  bool Grow() {
    if (size_ < capacity_) return true;
    const std::size_t capacity = capacity_ == 0 ? 16 : 2 * capacity_;
    void* grown = std::realloc(static_cast<void*>(items_), capacity * sizeof(T));
    if (grown == nullptr) return false;
    items_ = static_cast<T*>(grown);
    capacity_ = capacity;
    return true;
  }
  T* items_ = nullptr;
  std::size_t size_ = 0, capacity_ = 0;
};

// The evaluation's stacks, kept from one call to the next on a thread so that a line of a file
// allocates nothing; the nesting limit and the text bound what they hold.
struct Stacks {
  Stack<Quantity> values;
  Stack<Pending> pending;
};

class Evaluator {
 public:
  Evaluator(std::string_view text, const ReadOptions& options, Stacks& stacks)
      : text_(text),
        unit_(options),
        operand_options_(options),
        values_(stacks.values),
        pending_(stacks.pending) {
    // Operands are read as written; a bare number becomes inches only where the kinds say so.
    operand_options_.unit = Unit::Inch;
    values_.Clear();
    pending_.Clear();
  }

  // The result, not reduced while it fits words: the chooser takes it as it is. A wide one is
  // reduced, so that the chooser's wide arithmetic has the narrowest terms to work on.
  bool Run(Quantity& result, TextFault& fault) {
    if (!Evaluate()) {
      fault = fault_;
      return false;
    }
    result = values_.Back();
    if (!result.value.OnWords()) result.value.Reduce();
    return true;
  }

 private:
  bool AtEnd() const { return pos_ >= text_.size(); }
  std::string_view Rest() const { return text_.substr(pos_); }
  char32_t Peek(std::size_t& length) const {
    if (static_cast<unsigned char>(text_[pos_]) < 0x80) {
      length = 1;
      return static_cast<unsigned char>(text_[pos_]);
    }
    return DecodeUtf8Char(Rest(), length);
  }
  void MoveTo(std::size_t to) { pos_ = to; }
  // The column of the character at byte `at`, counted as the reader counts: every sequence of
  // UTF-8, or a byte that begins none, is one. Counted only for a fault, not at every step.
  std::int64_t ColumnAt(std::size_t at) const {
    return 1 + static_cast<std::int64_t>(CharacterCount(text_.substr(0, at)));
  }
  // The blanks at `at`, in bytes, as the reader has them. A space is always one, and no other
  // ASCII character ever is, which spares the common cases the reader's call.
  std::size_t BlanksAt(std::size_t at) const {
    std::size_t n = 0;
    while (at + n < text_.size() && text_[at + n] == ' ') ++n;
    if (at + n >= text_.size() || static_cast<unsigned char>(text_[at + n]) < 0x80) return n;
    return n + BlankLength(text_.substr(at + n));
  }
  void SkipBlanks() { MoveTo(pos_ + BlanksAt(pos_)); }

  bool Fail(Errc ec, std::int64_t column, std::size_t offset, char32_t character = 0) {
    fault_ = {ec, column, offset, character};
    return false;
  }
  bool FailAt(Errc ec, std::size_t offset, char32_t character = 0) {
    return Fail(ec, ColumnAt(offset), offset, character);
  }
  bool FailHere(Errc ec, char32_t character = 0) { return FailAt(ec, pos_, character); }

  // Every step starts and ends past the blanks, each run of them counted once.
  bool Evaluate() {
    SkipBlanks();
    for (;;) {
      if (!ReadOperand()) return false;
      std::size_t next;
      if (!ReadClosings(next)) return false;
      const std::size_t end = pos_;
      MoveTo(next);
      if (AtEnd()) break;
      if (!ReadOperator(pos_ != end)) return false;
    }
    if (!Reduce(0)) return false;
    if (!pending_.Empty()) {  // only an open parenthesis can be left
      const Pending& open = pending_.Back();
      return FailAt(Errc::UnclosedParenthesis, open.offset);
    }
    return true;
  }

  // Any opening parentheses, each with the sign before it, and then one value.
  bool ReadOperand() {
    for (;;) {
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
      Pending* pending = pending_.PushNew();
      if (pending == nullptr) return OutOfMemory();
      *pending = {.open = true, .negate = negate, .offset = pos_};
      MoveTo(pos_ + 1);
      SkipBlanks();
    }
    Quantity* pushed = values_.PushNew();
    if (pushed == nullptr) return OutOfMemory();
    Quantity& operand = *pushed;
    ExactRead read;
    ReadExact(Rest(), operand_options_, true, operand.value, read);
    const std::size_t at = pos_ + read.length;
    if (!read) {
      const std::int64_t column = ColumnAt(pos_) + read.column - 1;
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
    // A wide operand is reduced at once, so that the steps after it work on the narrowest terms.
    if (!operand.value.OnWords()) operand.value.Reduce();
    operand.kind = read.unit_named ? Kind::Length : Kind::Bare;
    MoveTo(at);
    return true;
  }

  // The ")" after an operand, blanks allowed before each; `next` is where the blanks after the
  // last one end.
  bool ReadClosings(std::size_t& next) {
    for (;;) {
      const std::size_t at = pos_ + BlanksAt(pos_);
      next = at;
      if (at >= text_.size() || text_[at] != ')') return true;
      MoveTo(at);
      if (!Reduce(1)) return false;
      if (pending_.Empty()) return FailHere(Errc::UnmatchedParenthesis);
      if (pending_.Back().negate) values_.Back().value.Negate();
      pending_.Pop();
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
  // blanks before it and then after those after it.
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
    const std::size_t blanksAfter = BlanksAt(pos_ + length);
    const bool blankAfter = pos_ + length == text_.size() || blanksAfter != 0;
    if (!blankBefore && !blankAfter && !StandsWithoutBlanks(c)) {
      return FailHere(Errc::OperatorWithoutBlanks, c);
    }
    if (blankBefore != blankAfter) return FailHere(Errc::BlankOnOneSide, c);
    if (!Reduce(Precedence(op))) return false;
    Pending* pending = pending_.PushNew();
    if (pending == nullptr) return OutOfMemory();
    pending->open = false;
    pending->op = op;
    pending->offset = pos_;
    pending->character = c;
    MoveTo(pos_ + length + blanksAfter);
    return true;
  }

  // Applies the waiting operators of at least `precedence`, back to the nearest "(".
  bool Reduce(int precedence) {
    while (!pending_.Empty() && !pending_.Back().open &&
           Precedence(pending_.Back().op) >= precedence) {
      const Pending& p = pending_.Pop();  // read before the next push
      const Quantity& right = values_.Pop();
      if (const Errc ec = Combine(p.op, values_.Back(), right, unit_); ec != Errc::Ok) {
        return FailAt(ec, p.offset, p.character);
      }
    }
    return true;
  }

  // A fault of the whole text rather than of a place in it.
  bool OutOfMemory() { return Fail(Errc::OutOfMemory, 1, 0); }

  std::string_view text_;
  BareUnit unit_;
  ReadOptions operand_options_;
  std::size_t pos_ = 0;
  int depth_ = 0;
  Stack<Quantity>& values_;
  Stack<Pending>& pending_;
  TextFault fault_;
};

}  // namespace

bool EvaluateExact(std::string_view text, const ReadOptions& options, Quantity& result,
                   TextFault& fault) {
  static thread_local Stacks stacks;
  return Evaluator(text, options, stacks).Run(result, fault);
}

ExpressionResult Evaluate(std::string_view text, const ReadOptions& options) noexcept {
  ExpressionResult r;
  if (!IsValid(options)) {
    r.ec = Errc::InvalidArgument;
    r.column = 1;
    r.ptr = text.data();
    return r;
  }
  Quantity result;
  TextFault fault;
  if (!EvaluateExact(text, options, result, fault)) {
    r.ec = fault.ec;
    r.column = fault.column;
    r.character = fault.character;
    r.ptr = text.data() + fault.offset;
    return r;
  }
  r.value = result.value.ToRational();
  r.kind = result.kind;
  r.ptr = text.data() + text.size();
  return r;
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
  Exact inches = Exact::Of(value);
  if (!inches.Multiply(InchesIn(options.unit))) return Errc::TooLarge;
  to_choose = inches.ToRational();
  return Errc::Ok;
}

}  // namespace v4
}  // namespace ondrel::core
