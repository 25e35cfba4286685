#include "ondrel/window/spin_edit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProxyStyle>
#include <QStyleOptionSpinBox>
#include <algorithm>
#include <optional>

namespace ondrel::window {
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

// The application's style with narrower up and down buttons and, in Fusion, a text field over
// the blank pixels it leaves on either side: at the layout's sizes (57 and 49 pixels wide) the
// usual field is too narrow for every value of the range, and 1000000 would scroll by a pixel.
// The arrows keep their size: Fusion draws them no wider than the buttons are high.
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
      case SC_SpinBoxEditField: {
        // Fusion leaves a blank pixel between its focus line and the field, and two between the
        // field and the buttons' separator line; the field may take them.
        const bool fusion = baseStyle()->name().compare(u"fusion", Qt::CaseInsensitive) == 0;
        return fusion ? rect.adjusted(-1, 0, spare + 2, 0) : rect.adjusted(0, 0, spare, 0);
      }
      default:
        return rect;
    }
  }

 private:
  static constexpr int kButtonWidth = 9;
};

// Qt's line edit keeps two pixels of its own inside the field on either side, and scrolls its
// text unless the text's width, rounded to whole pixels, and a pixel for the caret fit between
// them.
constexpr int kLineEditMargin = 2;
constexpr int kCaretWidth = 1;

// The widest text of a value in [minValue, maxValue]: a bound, or a number of fewer digits than
// the maximum written with the widest digit. In the faces desktops offer for text every digit has
// the same width, so the maximum is the widest there.
QString WidestValue(const QFontMetricsF& metrics, std::int32_t minValue, std::int32_t maxValue) {
  QChar widestDigit = u'0';
  for (char16_t digit = u'1'; digit <= u'9'; ++digit)
    if (metrics.horizontalAdvance(QChar(digit)) > metrics.horizontalAdvance(widestDigit))
      widestDigit = QChar(digit);
  QString widest = QString::number(maxValue);
  const auto consider = [&](const QString& text) {
    if (metrics.horizontalAdvance(text) > metrics.horizontalAdvance(widest)) widest = text;
  };
  consider(QString::number(minValue));
  const QString maxText = QString::number(maxValue);
  for (qsizetype digits = 1; digits < maxText.size(); ++digits) {
    const QString text(digits, widestDigit);
    if (text.toLongLong() >= minValue) consider(text);
  }
  return widest;
}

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

bool TSpinEdit::event(QEvent* event) {
  const bool handled = QAbstractSpinBox::event(event);
  // Polished once placed, before it is first shown; a font or style is the desktop's or the
  // window's to change later. The style set while the box is made, before it has its place,
  // waits for the polish.
  if (event->type() == QEvent::Polish ||
      ((event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) &&
       testAttribute(Qt::WA_WState_Polished)))
    FitWidestValue();
  return handled;
}

void TSpinEdit::FitWidestValue() {
  if (width() != fittedWidth_) givenWidth_ = width();
  QStyleOptionSpinBox option;
  initStyleOption(&option);
  option.rect.setWidth(givenWidth_);
  const int field =
      style()
          ->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, this)
          .width();
  const QMargins margins = lineEdit()->textMargins();
  const QFontMetricsF metrics(font());
  const int needed = qRound(metrics.horizontalAdvance(WidestValue(metrics, minValue_, maxValue_))) +
                     kCaretWidth + 2 * kLineEditMargin + margins.left() + margins.right();
  // The frame and the buttons take the same pixels at any width.
  fittedWidth_ = std::max(givenWidth_, givenWidth_ - field + needed);
  resize(fittedWidth_, height());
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

}  // namespace ondrel::window
