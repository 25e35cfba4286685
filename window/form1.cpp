#include "ondrel/window/form1.h"

#include <QDesktopServices>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QUrl>
#include <string>

#include "ondrel/window/answer/decimal_text.h"
#include "ondrel/window/answer/solve.h"
#include "ondrel/window/list_box.h"
#include "ondrel/window/locale_separators.h"
#include "ondrel/window/memo.h"
#include "ondrel/window/memo_adapter.h"
#include "ondrel/window/message_boxes.h"
#include "ondrel/window/radio_group.h"
#include "ondrel/window/spin_edit.h"

namespace ondrel::window {

TForm1* Form1 = nullptr;

namespace {

QString Utf8(const std::string& text) {
  return QString::fromStdString(text);
}

QString Character(char32_t c) {
  return QString::fromUcs4(&c, 1);
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent), separators_(SystemSeparators()) {
  CreateControls();
  ConnectEvents();
}

TForm1::~TForm1() {
  if (Form1 == this) Form1 = nullptr;
}

void TForm1::SetLocaleSeparators(const answer::Separators& separators) {
  separators_ = separators;
  SpinEdit1->SetDecimalSeparator(separators.Decimal);
  SpinEdit2->SetDecimalSeparator(separators.Decimal);
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The window's activation: once, when it is first shown, before it is first painted. Closing
  // a message box or coming back from another program is no activation, since that would throw
  // away what the user typed.
  if (!shown_) {
    shown_ = true;
    CentreOnScreen(*this);
    Guarded([this] { FormActivate(this); });
  }
}

void TForm1::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) SetLocaleSeparators(SystemSeparators());
  if (event->type() == QEvent::PaletteChange) ApplyColours();
}

void TForm1::SolveBtnClick(QObject*) {
  // A copy: the separators stand as they were when the solve began, even if the locale
  // changes while one of its message boxes is open.
  const answer::Separators separators = separators_;
  const std::optional<std::string> answer =
      answer::Solve(Edit1->text().toStdString(), Settings, separators, ShowMessage);
  if (!answer) return;
  Label2->setText(Utf8(*answer));
  Label2->adjustSize();
  // A screen reader hears the new answer: the label's accessible name carries it, and a change
  // of the name is announced to assistive technologies.
  Label2->setAccessibleName(tr("Answer %1").arg(Label2->text()));
}

void TForm1::ListBox1Click(QObject* Sender) {
  Edit1->setText(Utf8(ListBox1->ItemText(ListBox1->ItemIndex())));
  SolveBtnClick(Sender);
}

void TForm1::FormActivate(QObject* Sender) {
  window::SetMemoRect(*Memo1, 10, 10, 10, 10);
  window::ReflowMemo(*Memo1);
  const std::string separator = Character(separators_.Decimal).toStdString();
  Edit1->setText(Utf8(answer::DecimalText(1.0L / 7.0L, 10, 6, separators_.Decimal)));
  ListBox1->clear();
  const std::string examples[] = {
      answer::DecimalText(1.25L, 0, 2, separators_.Decimal),
      "0" + separator + "125",
      "3" + separator + "063829787",
      "0" + separator + "02",
      separator + "1538461538",
      "0" + separator + "123456789",
      "0" + separator + "023255813953488372",
      "1/4",
      "2  3/32",
      "27/64",
      "1  5/8",
      "43 3/16",
      "2/13",
      "37/16",
  };
  for (const std::string& example : examples) ListBox1->addItem(Utf8(example));
  RadioGroup2Click(Sender);
}

void TForm1::StaticText1Click(QObject*) {
  // Whether a browser opened is not examined: nothing is shown either way.
  QDesktopServices::openUrl(QUrl(QStringLiteral(ONDREL_HOME_PAGE)));
}

void TForm1::Edit1KeyPress(QObject*, char32_t& Key) {
  if (Key == U'\b' || Key == U' ' || (Key >= U'/' && Key <= U'9')) return;
  if (Key == U',' || Key == U'.') {
    const bool hasSeparator = Edit1->text().contains(Character(separators_.Decimal));
    Key = hasSeparator ? 0 : separators_.Decimal;
    return;
  }
  Key = 0;
}

void TForm1::RadioGroup2Click(QObject* Sender) {
  // The denominators whose multiples items 2, 3 and 4 round to.
  static constexpr std::int32_t kStepDenominators[] = {16, 32, 64};
  Settings.ShowDecimal = false;
  switch (const std::int32_t item = RadioGroup2->ItemIndex()) {
    case 0:
      Settings.DecimalPlaces = SpinEdit2->Value();
      Settings.ShowDecimal = true;
      break;
    case 1:
      Settings.MaxDenom = SpinEdit1->Value();
      Settings.Multiples = false;
      break;
    case 2:
    case 3:
    case 4:
      Settings.MaxDenom = kStepDenominators[item - 2];
      Settings.Multiples = true;
      break;
    default:  // -1, no item chosen: the other settings stay as they were
      break;
  }
  SolveBtnClick(Sender);
}

void TForm1::Edit1KeyUp(QObject* Sender, int& Key, Qt::KeyboardModifiers) {
  if (Key != Qt::Key_Return && Key != Qt::Key_Enter) return;
  SolveBtnClick(Sender);
  Key = 0;
}

}  // namespace ondrel::window
