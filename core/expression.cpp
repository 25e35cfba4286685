#include "ondrel/core/expression.h"

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

#include "big_natural_arithmetic.h"
#include "ondrel/core/utf8.h"
#include "quantity.h"
#include "rational_arithmetic.h"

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

// The signs the reader takes in front of a number, here also in front of "(".
bool IsSign(char32_t c) {
  return c == '+' || c == '-' || c == 0x2212;
}

class Evaluator {
 public:
  Evaluator(std::string_view text, const ReadOptions& options)
      : text_(text), unit_(options), operand_options_(options) {
    // Operands are read as written; a bare number becomes inches only where the kinds say so.
    operand_options_.unit = Unit::Inch;
  }

  ExpressionResult Run() {
    ExpressionResult r;
    if (!Evaluate()) {
      r.ec = fault_.ec;
      r.column = fault_.column;
      r.character = fault_.character;
      r.ptr = text_.data() + fault_.offset;
      return r;
    }
    r.value = std::move(values_.back().value);
    r.kind = values_.back().kind;
    r.ptr = text_.data() + text_.size();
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
  char32_t Peek(std::size_t& length) const { return DecodeUtf8Char(Rest(), length); }
  // Moves to `to`, counting characters as the reader does: every sequence of UTF-8, or a byte
  // that begins none, is one.
  void MoveTo(std::size_t to) {
    while (pos_ < to) {
      std::size_t length;
      DecodeUtf8Char(Rest(), length);
      pos_ += length;
      ++col_;
    }
  }
  void SkipBlanks() { MoveTo(pos_ + BlankLength(Rest())); }

  bool Fail(Errc ec, std::int64_t column, std::size_t offset, char32_t character = 0) {
    fault_ = {ec, column, offset, character};
    return false;
  }
  bool FailHere(Errc ec, char32_t character = 0) { return Fail(ec, col_, pos_, character); }

  bool Evaluate() {
    for (;;) {
      if (!ReadOperand()) return false;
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
        open += BlankLength(text_.substr(open));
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
    const ReadResult read = ReadPrefix(Rest(), operand_options_);
    if (!read) {
      const std::size_t at = pos_ + static_cast<std::size_t>(read.ptr - Rest().data());
      const std::int64_t column = col_ + read.column - 1;
      // "7/ 8": a blank after a "/" that has none before it.
      if (read.ec == Errc::UnexpectedCharacter && BlankLength(text_.substr(at)) != 0 && at > 0 &&
          text_[at - 1] == '/') {
        return Fail(Errc::BlankOnOneSide, column - 1, at - 1, '/');
      }
      return Fail(read.ec, column, at, read.character);
    }
    try {
      values_.push_back({Reduced(read.inches), read.unit_named ? Kind::Length : Kind::Bare});
    } catch (const TooLarge&) {
      return FailHere(Errc::TooLarge);
    }
    MoveTo(pos_ + static_cast<std::size_t>(read.ptr - Rest().data()));
    return true;
  }

  // The ")" after an operand, blanks allowed before each.
  bool ReadClosings() {
    for (;;) {
      const std::size_t at = pos_ + BlankLength(Rest());
      if (at >= text_.size() || text_[at] != ')') return true;
      MoveTo(at);
      if (!Reduce(1)) return false;
      if (pending_.empty()) return FailHere(Errc::UnmatchedParenthesis);
      if (pending_.back().negate) values_.back().value = Negated(values_.back().value);
      pending_.pop_back();
      --depth_;
      MoveTo(pos_ + 1);
    }
  }

  // An operator between blanks, the cursor after the blanks before it.
  bool ReadOperator(bool blankBefore) {
    std::size_t length = 0;
    const char32_t c = Peek(length);
    Operator op;
    if (!ToOperator(c, op)) {
      if (c == kNotUtf8) {
        return FailHere(Errc::InvalidUtf8, static_cast<unsigned char>(text_[pos_]));
      }
      return FailHere(Errc::UnexpectedCharacter, c);
    }
    const bool blankAfter = BlankLength(text_.substr(pos_ + length)) != 0;
    if (!blankBefore && !blankAfter) return FailHere(Errc::OperatorWithoutBlanks, c);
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
      Quantity right = std::move(values_.back());
      values_.pop_back();
      if (const Errc ec = Combine(p.op, values_.back(), right, unit_); ec != Errc::Ok) {
        return Fail(ec, p.column, p.offset, p.character);
      }
    }
    return true;
  }

  std::string_view text_;
  BareUnit unit_;
  ReadOptions operand_options_;
  std::size_t pos_ = 0;
  std::int64_t col_ = 1;
  int depth_ = 0;
  std::vector<Quantity> values_;
  std::vector<Pending> pending_;
  Fault fault_;
};

}  // namespace

ExpressionResult Evaluate(std::string_view text, const ReadOptions& options) noexcept {
  try {
    return Evaluator(text, options).Run();
  } catch (const std::bad_alloc&) {
    ExpressionResult r;
    r.ec = Errc::TooLarge;
    r.column = 1;
    r.ptr = text.data();
    return r;
  }
}

Errc ValueToAnswer(const Rational& value, Kind kind, const ReadOptions& options,
                   Rational& to_choose) noexcept {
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
