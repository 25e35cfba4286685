// The program's icon, rendered at every size of the icon theme from one drawing
// (packaging/icons/ondrel.svg), shown by the window and the application.
#pragma once

#include <QIcon>

namespace ondrel::window {

QIcon ProgramIcon();

}  // namespace ondrel::window
