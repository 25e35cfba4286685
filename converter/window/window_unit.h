// The main window's unit lifetime: start-up leaves no window yet, shut-down forgets Form1.
#pragma once

#include "converter/window/form1.h"

namespace converter {

class WindowUnit {
 public:
  WindowUnit() = default;
  ~WindowUnit() { Form1 = nullptr; }
  WindowUnit(const WindowUnit&) = delete;
  WindowUnit& operator=(const WindowUnit&) = delete;
};

}  // namespace converter
