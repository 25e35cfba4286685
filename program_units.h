// The program's units in their start-up order. Members are built in declaration order and
// destroyed in reverse, so holding one ProgramUnits runs every start-up step, and later every
// shut-down step, in the order the program needs.
#pragma once

#include "bigints/bigints_unit.h"
#include "converter/window/window_unit.h"
#include "maths/maths_unit.h"
#include "memoutils/memo_utils_unit.h"

namespace converter {

struct ProgramUnits {
  memoutils::MemoUtilsUnit MemoUtils;
  bigints::BigIntsUnit BigInts;
  maths::MathsUnit Maths;  // builds the prime table before the window exists
  WindowUnit Window;
};

}  // namespace converter
