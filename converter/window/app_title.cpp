/*
 * Derives the title from the running executable's path, so renaming the file changes it:
 * MyTool.v2.exe gives Mytool.v2.
 */
#include "converter/window/app_title.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace converter {

QString ApplicationTitle() {
  const QString name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
  return name.left(1) + name.mid(1).toLower();
}

}  // namespace converter
