#include "ondrel/window/program_icon.h"

#include <QDirIterator>

// The resource lives in a static library, so nothing registers it until it is asked for; the
// macro must be used outside any namespace.
static void RegisterIconResource() {
  Q_INIT_RESOURCE(ondrel_icons);
}

namespace window {

QIcon ProgramIcon() {
  RegisterIconResource();
  // One rendering a size, so that no size is scaled from another.
  QIcon icon;
  QDirIterator renderings(QStringLiteral(":/icons"), {QStringLiteral("*.png")}, QDir::Files,
                          QDirIterator::Subdirectories);
  while (renderings.hasNext()) icon.addFile(renderings.next());
  return icon;
}

}  // namespace window
