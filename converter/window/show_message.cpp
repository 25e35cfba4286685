/*
 * Converts a UTF-8 text to a QString and shows it modally.
 */
#include "converter/window/show_message.h"

#include "converter/window/modal_box.h"

namespace converter {

void ShowMessage(const std::string& text) {
  ShowModalBox(QMessageBox::NoIcon, QString::fromStdString(text));
}

}  // namespace converter
