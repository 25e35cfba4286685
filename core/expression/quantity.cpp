#include "ondrel/core/internal/quantity.h"

namespace ondrel::core {
inline namespace v4 {

Errc Combine(Operator op, Quantity& left, const Quantity& right, const BareUnit& unit) {
  Kind kind = Kind::Bare;
  bool scaleLeft = false, scaleRight = false;
  if (const Errc ec = KindOf(op, left.kind, right.kind, kind, scaleLeft, scaleRight);
      ec != Errc::Ok) {
    return ec;
  }
  if (op == Operator::Divide && right.value.IsZero()) return Errc::DivisionByZero;
  // The operands as the kinds take them. Each step of Exact's leaves its value as it was when
  // it fails, so the result is worked in `left` itself but for a scaled left operand.
  Exact scaledLeft;
  Exact* l = &left.value;
  if (scaleLeft && unit.Scales()) {
    scaledLeft = left.value;
    if (!scaledLeft.Multiply(unit.Inches())) return Errc::TooLarge;
    l = &scaledLeft;
  }
  const Exact* r = &right.value;
  Exact scaled;
  if (scaleRight && unit.Scales()) {
    scaled = right.value;
    if (!scaled.Multiply(unit.Inches())) return Errc::TooLarge;
    r = &scaled;
  }
  bool ok = false;
  switch (op) {
    case Operator::Plus:
      ok = l->Add(*r);
      break;
    case Operator::Minus:
      ok = l->Subtract(*r);
      break;
    case Operator::Times:
      ok = l->Multiply(*r);
      break;
    case Operator::Divide:
      ok = l->Divide(*r);
      break;
  }
  if (!ok) return Errc::TooLarge;
  if (l != &left.value) left.value = *l;
  left.kind = kind;
  return Errc::Ok;
}

}  // namespace v4
}  // namespace ondrel::core
