// The error report: an error that escapes a handler is shown in a modal box and the program goes
// on. Qt lets no exception cross its event loop, so every event reaches its handler through
// Guarded.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace converter {

// The report's text: the message, with a full stop added when its last character sorts after
// the full stop.
std::string ErrorReportText(const std::string& message);

// Shows the report for `message` in a modal box with an error icon.
void ShowErrorReport(const std::string& message);

// Runs the handler that an event is handed to. An error that escapes it skips the rest of every
// handler it passes through and is shown here; a handler that runs while a box is open has its
// own guard, so its error is reported too.
template <typename Handler>
void Guarded(Handler&& handler) {
  try {
    std::forward<Handler>(handler)();
  } catch (const std::exception& error) {
    ShowErrorReport(error.what());
  }
}

}  // namespace converter
