/*
 * Zeroes a value at construction or later; SetZero leaves Base as it was.
 */
#include "ondrel/bigints/integer.h"

#include "ondrel/bigints/digit_base.h"

namespace ondrel::bigints {

TInteger::TInteger() : Base(DigitBase) {
  SetZero();
}

void TInteger::SetZero() {
  Digits.resize(1);
  Sign = 0;
  Digits[0] = 0;
}

}  // namespace ondrel::bigints
