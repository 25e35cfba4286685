// Exact arithmetic on Rational for the core's own use; like BigNatural's, it throws TooLarge
// where a product would not fit, and the public calls turn that into an error code.
#pragma once

#include "big_natural_arithmetic.h"
#include "ondrel/core/rational.h"

namespace ondrel::core {

// a - b, exact and not reduced.
Rational Subtract(const Rational& a, const Rational& b);

// The same number in lowest terms.
Rational Reduced(const Rational& r);

}  // namespace ondrel::core
