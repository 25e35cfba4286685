// The program's modal boxes, captioned with the application's title, centred on the screen and
// held by the main window (Form1) as theirs: the reader's messages, and the error report that
// the guard around every handler shows.
#pragma once

#include <QString>
#include <exception>
#include <string>
#include <utility>

class QWidget;

namespace ondrel::window {

// The executable's file name without folder and extension, its first letter kept and the rest
// in lower case.
QString ApplicationTitle();

// Moves a top-level window, frame included, to the middle of the available area of the screen it
// is on; a window not yet on the screen is centred again by its real frame when it first shows.
void CentreOnScreen(QWidget& window);

// A box without icon holding `text` (UTF-8) and OK; returns when the user has closed it.
void ShowMessage(const std::string& text);

// The error report: a box with an error icon holding `message`, with a full stop added when its
// last character sorts after the full stop.
void ShowErrorReport(const std::string& message);

// Runs the handler that an event is handed to. Qt lets no exception cross its event loop, so an
// error that escapes the handler, skipping the rest of every handler it passes through, is shown
// here and the program goes on. A handler that runs while a box is open has its own guard.
template <typename Handler>
void Guarded(Handler&& handler) {
  try {
    std::forward<Handler>(handler)();
  } catch (const std::exception& error) {
    ShowErrorReport(error.what());
  }
}

}  // namespace ondrel::window
