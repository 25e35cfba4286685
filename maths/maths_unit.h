// The maths library's lifetime: construction is its start-up step, destruction its shut-down.
#pragma once

namespace maths {

class MathsUnit {
 public:
  MathsUnit() = default;
  ~MathsUnit() = default;
  MathsUnit(const MathsUnit&) = delete;
  MathsUnit& operator=(const MathsUnit&) = delete;
};

}  // namespace maths
