/*
 * Ties Primes to a MathsUnit's lifetime, null before and after it.
 */
#include "ondrel/maths/maths_unit.h"

namespace ondrel::maths {

std::unique_ptr<TPrimes> Primes;

MathsUnit::MathsUnit() {
  Primes = std::make_unique<TPrimes>();
}

MathsUnit::~MathsUnit() {
  Primes.reset();
}

}  // namespace ondrel::maths
