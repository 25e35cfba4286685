#include "ondrel/maths/gcd.h"

namespace maths {

std::int64_t GCD(std::int64_t A, std::int64_t B) {
  while (B != 0) {
    // A rem -1 is 0 for every A; the hardware division of INT64_MIN by -1 would fault instead.
    const std::int64_t R = (B == -1) ? 0 : A % B;
    A = B;
    B = R;
  }
  return A;
}

}  // namespace maths
