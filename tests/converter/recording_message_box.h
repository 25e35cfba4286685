// A message box for tests: it records every text it is asked to show, in order.
#pragma once

#include <string>
#include <vector>

#include "converter/message_box.h"

struct RecordingMessageBox {
  std::vector<std::string> shown;
  converter::MessageBox Show() {
    return [this](const std::string& text) { shown.push_back(text); };
  }
};
