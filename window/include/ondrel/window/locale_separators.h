// The decimal and thousands separators of the user's locale, as the core takes them.
#pragma once

#include "ondrel/window/answer/separators.h"

namespace ondrel::window {

// From QLocale::system(), with "." and "," where the locale gives none.
answer::Separators SystemSeparators();

}  // namespace ondrel::window
