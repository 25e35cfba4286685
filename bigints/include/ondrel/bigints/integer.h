// The big integer held as digit elements in a power-of-ten base; here only what start-up needs.
#pragma once

#include <cstdint>
#include <vector>

namespace ondrel::bigints {

// The digit elements of a value, least significant first.
using TDigits = std::vector<std::int64_t>;

class TInteger {
 public:
  // A zero value in the digit base in force now.
  TInteger();

  void SetZero();

  std::int32_t Sign = 0;  // 0 for the value zero
  TDigits Digits;         // zero has the single element 0
  std::int32_t Base = 0;  // the digit base in force when the value was created
};

}  // namespace ondrel::bigints
