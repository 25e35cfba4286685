// The program's units in their start-up order. Members are built in declaration order and
// destroyed in reverse, so holding one ProgramUnits runs every start-up step, and later every
// shut-down step, in the order the program needs. The memo utilities keep nothing and the window
// forgets Form1 itself, so neither has a step of its own here.
#pragma once

#include "ondrel/bigints/bigints_unit.h"
#include "ondrel/maths/maths_unit.h"

namespace ondrel::programs {

struct ProgramUnits {
  bigints::BigIntsUnit BigInts;
  maths::MathsUnit Maths;  // builds the prime table before the window exists
};

}  // namespace ondrel::programs
