#include "ondrel/window/spin_edit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProxyStyle>
#include <QStyleOptionComplex>
#include <algorithm>
#include <optional>

namespace window {
namespace {

// An optional sign and at least one digit, within the signed 32-bit range.
std::optional<std::int32_t> WholeNumber(const QString& text) {
  bool ok = false;
  const int value = text.toInt(&ok, 10);
  if (!ok) return std::nullopt;
  for (const QChar c : text) {
    if (!c.isDigit() && c != u'+' && c != u'-') return std::nullopt;  // toInt allows blanks
  }
  return value;
}

// The application's style with narrower up and down buttons: at the layout's sizes (57 and 49
// pixels wide) the usual buttons leave the text field too narrow for every value of the range,
// and 1000000 would scroll to show 000000.
class NarrowButtonsStyle : public QProxyStyle {
 public:
  NarrowButtonsStyle() : QProxyStyle(QApplication::style()->name()) {}

  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                       const QWidget* widget) const override {
    const QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
    if (control != CC_SpinBox) return rect;
    const int spare =
        QProxyStyle::subControlRect(control, option, SC_SpinBoxUp, widget).width() - kButtonWidth;
    if (spare <= 0) return rect;
    switch (part) {
      case SC_SpinBoxUp:
      case SC_SpinBoxDown:
        return rect.adjusted(spare, 0, 0, 0);
      case SC_SpinBoxEditField:
        return rect.adjusted(0, 0, spare, 0);
      default:
        return rect;
    }
  }

 private:
  static constexpr int kButtonWidth = 10;
};

}  // namespace

TSpinEdit::TSpinEdit(std::int32_t minValue, std::int32_t maxValue, std::int32_t value,
                     QWidget* parent)
    : QAbstractSpinBox(parent), minValue_(minValue), maxValue_(maxValue) {
  auto* style = new NarrowButtonsStyle;
  style->setParent(this);
  setStyle(style);
  lineEdit()->setText(QString::number(value));
  connect(lineEdit(), &QLineEdit::textChanged, this, &TSpinEdit::Change);
}

std::int32_t TSpinEdit::Value() const {
  return WholeNumber(lineEdit()->text()).value_or(minValue_);
}

void TSpinEdit::SetValue(std::int64_t value) {
  lineEdit()->setText(QString::number(std::clamp<std::int64_t>(value, minValue_, maxValue_)));
}

void TSpinEdit::stepBy(int steps) {
  SetValue(std::int64_t{Value()} + steps);
}

QValidator::State TSpinEdit::validate(QString&, int&) const {
  return QValidator::Acceptable;
}

// A step from a number outside the range, or from a text that holds none, lands on the range;
// only a box that already shows a bound cannot step beyond it.
QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const {
  const QString text = lineEdit()->text();
  StepEnabled enabled = StepNone;
  if (text != QString::number(maxValue_)) enabled |= StepUpEnabled;
  if (text != QString::number(minValue_)) enabled |= StepDownEnabled;
  return enabled;
}

void TSpinEdit::keyPressEvent(QKeyEvent* event) {
  // Judged by the character typed: control characters keep their editing action, Enter types
  // nothing, and of the rest only digits, signs and the decimal separator are taken.
  const QList<uint> typed = event->text().toUcs4();
  if (typed.size() == 1 && typed.front() != 0x7F) {
    const char32_t c = typed.front();
    const bool taken = (c < 32 && c != U'\r') || (c >= U'0' && c <= U'9') || c == U'+' ||
                       c == U'-' || c == decimalSeparator_;
    if (!taken) {
      event->accept();
      return;
    }
  }
  QAbstractSpinBox::keyPressEvent(event);
}

void TSpinEdit::focusOutEvent(QFocusEvent* event) {
  QAbstractSpinBox::focusOutEvent(event);
  // Switching to another window, or opening a menu, does not leave the box.
  if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
    return;
  if (const auto number = WholeNumber(lineEdit()->text())) {
    if (*number < minValue_ || *number > maxValue_) SetValue(*number);
  }
}

}  // namespace window
