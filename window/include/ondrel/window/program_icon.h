// The program's icon: one 32 x 32 picture in 16 colours, shown by the window and the application.
#pragma once

#include <QIcon>

namespace window {

QIcon ProgramIcon();

}  // namespace window
