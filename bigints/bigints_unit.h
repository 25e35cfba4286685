// The big-integer unit's lifetime: construction is its start-up step, destruction its shut-down.
#pragma once

namespace bigints {

class BigIntsUnit {
 public:
  BigIntsUnit() = default;
  ~BigIntsUnit() = default;
  BigIntsUnit(const BigIntsUnit&) = delete;
  BigIntsUnit& operator=(const BigIntsUnit&) = delete;
};

}  // namespace bigints
