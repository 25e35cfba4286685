// The digit base of every new big integer, and the scratch values made in that base.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "ondrel/bigints/integer.h"

namespace ondrel::bigints {

// A power of ten; the unit's start-up sets it to 100000.
extern std::int32_t DigitBase;
// Decimal digits per digit element: DigitBase is 10 to this power once SetDigitBase has run.
extern std::int32_t DigitsPerElement;

inline constexpr int ScratchValueCount = 15;
// Working values for the unit's arithmetic, always in the current digit base; created in index
// order, destroyed in the same order.
extern std::array<std::unique_ptr<TInteger>, ScratchValueCount> ScratchValues;

// Takes the power of ten that requested reaches, within 10 to 1000000, and re-creates the
// scratch values in it.
void SetDigitBase(std::int32_t requested);

// Destroys the scratch values that exist.
void DestroyScratchValues();

}  // namespace ondrel::bigints
