// The maths library's lifetime: construction is its start-up step, destruction its shut-down.
#pragma once

#include <memory>

#include "ondrel/maths/primes.h"

namespace ondrel::maths {

// The one prime table, present from the library's start-up to its shut-down.
extern std::unique_ptr<TPrimes> Primes;

class MathsUnit {
 public:
  MathsUnit();
  ~MathsUnit();
  MathsUnit(const MathsUnit&) = delete;
  MathsUnit& operator=(const MathsUnit&) = delete;
};

}  // namespace ondrel::maths
