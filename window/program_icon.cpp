#include "ondrel/window/program_icon.h"

// The resource lives in a static library, so nothing registers it until it is asked for; the
// macro must be used outside any namespace.
static void RegisterIconResource() {
  Q_INIT_RESOURCE(ondrel_icons);
}

namespace window {

QIcon ProgramIcon() {
  RegisterIconResource();
  return QIcon(QStringLiteral(":/icons/ondrel.xpm"));
}

}  // namespace window
