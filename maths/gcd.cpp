/*
 * Hands both arguments, signs included, to the core library's Gcd.
 */
#include "ondrel/maths/gcd.h"

#include "ondrel/core/gcd.h"

namespace maths {

std::int64_t GCD(std::int64_t A, std::int64_t B) {
  return ondrel::core::Gcd(A, B);
}

}  // namespace maths
