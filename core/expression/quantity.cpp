#include "ondrel/core/internal/quantity.h"

namespace ondrel::core {

Errc Combine(Operator op, Quantity& left, const Quantity& right, const BareUnit& unit) {
  Kind kind = Kind::Bare;
  bool scaleLeft = false, scaleRight = false;
  if (const Errc ec = KindOf(op, left.kind, right.kind, kind, scaleLeft, scaleRight);
      ec != Errc::Ok) {
    return ec;
  }
  if (op == Operator::Divide && right.value.IsZero()) return Errc::DivisionByZero;
  // The operands as the kinds take them; `left` changes only once the result is known.
  Exact l = left.value;
  if (scaleLeft && unit.Scales() && !l.Multiply(unit.Inches())) return Errc::TooLarge;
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
      ok = l.Add(*r);
      break;
    case Operator::Minus: {
      Exact negated = *r;
      negated.Negate();
      ok = l.Add(negated);
      break;
    }
    case Operator::Times:
      ok = l.Multiply(*r);
      break;
    case Operator::Divide:
      ok = l.Divide(*r);
      break;
  }
  if (!ok) return Errc::TooLarge;
  left.value = l;
  left.kind = kind;
  return Errc::Ok;
}

}  // namespace ondrel::core
