#include "maths/trial_divisors.h"

namespace maths {

void TrialDivisors::Add(std::uint32_t oddPrime) {
  if (Count_ % BlockSize == 0) {
    // A padding lane multiplies n by 1 and bounds it by 0: n itself, never 0 or below.
    const OddDivisor padding{1, 0};
    Inverses_.resize(Count_ + BlockSize, padding.Inverse);
    Limits_.resize(Count_ + BlockSize, padding.Limit);
    BlockSquares_.push_back(0);
  }
  const OddDivisor d = OddDivisor::For(oddPrime);
  Inverses_[Count_] = d.Inverse;
  Limits_[Count_] = d.Limit;
  BlockSquares_.back() = std::uint64_t{oddPrime} * oddPrime;
  ++Count_;
}

}  // namespace maths
