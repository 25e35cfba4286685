// A message box for tests: it records every text it is asked to show, in order.
#pragma once

#include <string>
#include <vector>

#include "ondrel/window/answer/message_box.h"

namespace ondrel::test_support {

struct RecordingMessageBox {
  std::vector<std::string> shown;
  window::answer::MessageBox Show() {
    return [this](const std::string& text) { shown.push_back(text); };
  }
};

}  // namespace ondrel::test_support
