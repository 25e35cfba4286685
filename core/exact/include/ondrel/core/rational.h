// An exact rational number: a sign and a fraction of natural numbers. Zero is never negative.
// A value type, shared between threads only to be read; MakeRational is re-entrant.
#pragma once

#include "ondrel/core/big_natural.h"

namespace ondrel::core::inline v4 {

struct Rational {
  bool negative = false;
  BigNatural numerator;
  BigNatural denominator = BigNatural(1);  // never zero

  friend bool operator==(const Rational&, const Rational&) = default;
};

// sign * numerator / denominator, the sign dropped for zero; not reduced.
Rational MakeRational(bool negative, BigNatural numerator, BigNatural denominator) noexcept;

}  // namespace ondrel::core::inline v4
