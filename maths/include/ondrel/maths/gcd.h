// The greatest common divisor of two signed 64-bit integers, by Euclid's remainders.
#pragma once

#include <cstdint>

namespace ondrel::maths {

// GCD(A, 0) = A, GCD(0, B) = B; the result takes the sign the remainders leave.
std::int64_t GCD(std::int64_t A, std::int64_t B);

}  // namespace ondrel::maths
