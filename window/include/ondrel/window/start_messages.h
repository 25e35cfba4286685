// Qt's messages while the application is being built: held back, so that a platform plugin that
// cannot start ends the program in one line instead of Qt's abort.
#pragma once

namespace ondrel::window {

// From here until ReleaseStartMessages, Qt's messages are held; a fatal one (no platform plugin
// started, as when DISPLAY names a server that is not running) prints one line naming the
// plugin's own reason and ends the program with exit status 1.
void HoldStartMessages();

// Puts Qt's own message handler back and passes the held messages to it, in order.
void ReleaseStartMessages();

}  // namespace ondrel::window
