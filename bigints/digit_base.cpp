/*
 * Sets the shared digit base first, then rebuilds the scratch values, whose constructor reads that
 * base.
 */
#include "ondrel/bigints/digit_base.h"

namespace ondrel::bigints {

std::int32_t DigitBase = 1000;
std::int32_t DigitsPerElement = 0;
std::array<std::unique_ptr<TInteger>, ScratchValueCount> ScratchValues;

void SetDigitBase(std::int32_t requested) {
  DigitBase = 10;
  DigitsPerElement = 1;
  if (requested > 1000000) {
    requested = 1000000;
  } else if (requested < 10) {
    requested = 10;
  }
  // 2500 shrinks to 250, 25, then 2, so three steps give base 10000 with 4 digits per element.
  while (requested > 10) {
    ++DigitsPerElement;
    requested /= 10;
    DigitBase *= 10;
  }
  for (auto& value : ScratchValues) {
    value.reset();
    value = std::make_unique<TInteger>();
  }
}

void DestroyScratchValues() {
  for (auto& value : ScratchValues) value.reset();
}

}  // namespace ondrel::bigints
