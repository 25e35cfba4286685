/*
 * Shows text, decoded as UTF-8, in a modal box without an icon.
 */
#include "converter/show_message.h"

#include "converter/modal_box.h"

namespace converter {

void ShowMessage(const std::string& text) {
  ShowModalBox(QMessageBox::NoIcon, QString::fromStdString(text));
}

}  // namespace converter
