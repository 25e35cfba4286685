#include "ondrel/bigints/bigints_unit.h"

#include <chrono>
#include <cstdlib>

#include "ondrel/bigints/digit_base.h"

namespace ondrel::bigints {

BigIntsUnit::BigIntsUnit() {
  SetDigitBase(100000);
  // Only the low bits of the clock vary from run to run; the unsigned conversion keeps them.
  const auto now = std::chrono::system_clock::now().time_since_epoch().count();
  std::srand(static_cast<unsigned>(now));
}

BigIntsUnit::~BigIntsUnit() {
  DestroyScratchValues();
}

}  // namespace ondrel::bigints
