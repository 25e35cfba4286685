// The program's modal boxes: one text, an OK button, the application title, centred on the screen.
#pragma once

#include <QMessageBox>
#include <QString>

namespace converter {

// Returns when the user has closed the box.
void ShowModalBox(QMessageBox::Icon icon, const QString& text);

}  // namespace converter
