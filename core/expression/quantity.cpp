#include "ondrel/core/internal/quantity.h"

#include <array>
#include <cstddef>

namespace ondrel::core {
inline namespace v4 {
namespace {

// KindOf's answer for every operator and pair of kinds, worked out once at compile time: a sum's
// mixed kinds and operators are looked up rather than branched on.
struct KindRule {
  Errc ec = Errc::Ok;
  Kind kind = Kind::Bare;
  bool scaleLeft = false, scaleRight = false;
};

constexpr std::size_t kOperators = 4, kKinds = 3, kRules = kOperators * kKinds * kKinds;

constexpr std::size_t RuleIndex(Operator op, Kind left, Kind right) {
  return (static_cast<std::size_t>(op) * kKinds + static_cast<std::size_t>(left)) * kKinds +
         static_cast<std::size_t>(right);
}

constexpr std::array<KindRule, kRules> kKindRules = [] {
  std::array<KindRule, kRules> rules{};
  for (std::size_t op = 0; op < kOperators; ++op) {
    for (std::size_t left = 0; left < kKinds; ++left) {
      for (std::size_t right = 0; right < kKinds; ++right) {
        const auto o = static_cast<Operator>(op);
        const auto l = static_cast<Kind>(left), r = static_cast<Kind>(right);
        KindRule& rule = rules[RuleIndex(o, l, r)];
        rule.ec = KindOf(o, l, r, rule.kind, rule.scaleLeft, rule.scaleRight);
      }
    }
  }
  return rules;
}();

// left = left op right; on a fault `left` stays as it was, as each step of Exact's leaves it.
bool Apply(Operator op, Exact& left, const Exact& right) {
  switch (op) {
    case Operator::Plus:
    case Operator::Minus:
      return left.Add(right, op == Operator::Minus);
    case Operator::Times:
      return left.Multiply(right);
    case Operator::Divide:
      return left.Divide(right);
  }
  return false;
}

}  // namespace

Errc Combine(Operator op, Quantity& left, const Quantity& right, const BareUnit& unit) {
  const KindRule& rule = kKindRules[RuleIndex(op, left.kind, right.kind)];
  if (rule.ec != Errc::Ok) return rule.ec;
  if (op == Operator::Divide && right.value.IsZero()) return Errc::DivisionByZero;
  if (!unit.Scales() || (!rule.scaleLeft && !rule.scaleRight)) {
    if (!Apply(op, left.value, right.value)) return Errc::TooLarge;
  } else {
    // The operands as the kinds take them, worked on copies so that a fault changes nothing.
    Exact l = left.value, r = right.value;
    if (rule.scaleLeft && !l.Multiply(unit.Inches())) return Errc::TooLarge;
    if (rule.scaleRight && !r.Multiply(unit.Inches())) return Errc::TooLarge;
    if (!Apply(op, l, r)) return Errc::TooLarge;
    left.value = l;
  }
  left.kind = rule.kind;
  return Errc::Ok;
}

}  // namespace v4
}  // namespace ondrel::core
