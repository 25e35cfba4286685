/*
 * Forwards to the core's Gcd, which settles signs and zeros.
 */
#include "ondrel/maths/gcd.h"

#include "ondrel/core/gcd.h"

namespace ondrel::maths {

std::int64_t GCD(std::int64_t A, std::int64_t B) {
  return core::Gcd(A, B);
}

}  // namespace ondrel::maths
