// The decimal and thousands separators of the user's locale, as the core takes them.
#pragma once

#include "converter/separators.h"

namespace converter {

// From QLocale::system(), with "." and "," where the locale gives none.
Separators SystemSeparators();

}  // namespace converter
