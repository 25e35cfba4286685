// The big-integer unit's lifetime: construction is its start-up step, destruction its shut-down.
#pragma once

namespace ondrel::bigints {

// Start-up sets the digit base to 100000, which creates the scratch values, and seeds the
// pseudo-random generator from the clock; shut-down destroys the scratch values.
class BigIntsUnit {
 public:
  BigIntsUnit();
  ~BigIntsUnit();
  BigIntsUnit(const BigIntsUnit&) = delete;
  BigIntsUnit& operator=(const BigIntsUnit&) = delete;
};

}  // namespace ondrel::bigints
