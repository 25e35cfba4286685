/*
 * Punctuates an error message where needed and shows it modally.
 */
#include "converter/window/error_report.h"

#include "converter/window/modal_box.h"

namespace converter {

std::string ErrorReportText(const std::string& message) {
  // The unsigned cast makes UTF-8 bytes from 0x80 up sort after the full stop.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + '.';
  return message;
}

void ShowErrorReport(const std::string& message) {
  ShowModalBox(QMessageBox::Critical, QString::fromStdString(ErrorReportText(message)));
}

}  // namespace converter
