// An exact rational number: a sign and a fraction of natural numbers. Every Rational the core
// hands out is in lowest terms, and zero is never negative, so that equal numbers have equal
// terms; == and <=> compare the numbers all the same, for a Rational filled in term by term.
// A value type, shared between threads only to be read; every call here is re-entrant.
#pragma once

#include <compare>

#include "ondrel/core/big_natural.h"

namespace ondrel::core {
inline namespace v4 {

struct Rational;

// Whether `r` is a number: its denominator is not zero and neither term is an overflow.
bool IsNumber(const Rational& r) noexcept;

// a <=> b as numbers. Neither term is multiplied, so that no product can be too wide for
// BigNatural: equal denominators compare their numerators, and any other pair compares whole
// parts and then the fractions' reciprocals, a continued fraction's steps, no more of them than
// Euclid's algorithm on the terms takes. A Rational with a zero denominator or an overflow in a
// term is no number: it comes after every number, and all such are equal.
std::strong_ordering Compare(const Rational& a, const Rational& b) noexcept;

struct Rational {
  bool negative = false;
  BigNatural numerator;
  BigNatural denominator = BigNatural(1);  // never zero

  friend std::strong_ordering operator<=>(const Rational& a, const Rational& b) noexcept {
    return Compare(a, b);
  }
  friend bool operator==(const Rational& a, const Rational& b) noexcept {
    return Compare(a, b) == 0;
  }
};

// sign * numerator / denominator in lowest terms, the sign dropped for zero.
Rational MakeRational(bool negative, BigNatural numerator, BigNatural denominator) noexcept;

// The same number in lowest terms, zero not negative; a Rational that is no number (see Compare)
// as it is.
Rational Reduced(const Rational& r) noexcept;

}  // namespace v4
}  // namespace ondrel::core
