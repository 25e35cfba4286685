// The main window's controls: their places, sizes, captions, fonts and colours, and which
// handler each event of theirs runs.
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <limits>

#include "ondrel/window/answer/decimal_text.h"
#include "ondrel/window/form1.h"
#include "ondrel/window/help_text.h"
#include "ondrel/window/key_filter.h"
#include "ondrel/window/list_box.h"
#include "ondrel/window/memo.h"
#include "ondrel/window/message_boxes.h"
#include "ondrel/window/program_icon.h"
#include "ondrel/window/radio_group.h"
#include "ondrel/window/readable_colour.h"
#include "ondrel/window/spin_edit.h"
#include "ondrel/window/static_text.h"

namespace ondrel::window {
namespace {

constexpr QSize kClientSize(792, 522);

// The layout's font, or the system's sans-serif where it is missing; sizes are character heights
// in pixels, which the layout's positions are measured in.
QFont LayoutFont(int pixelSize) {
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelSize);
  // The layout leaves room for that font's narrow letters only: a caption in a wider font would
  // run under the spin box beside it. Narrowed to 80 %, the usual sans-serif faces fit.
  if (QFontInfo(font).family().compare(font.family(), Qt::CaseInsensitive) != 0)
    font.setStretch(80);
  return font;
}

// Enter presses the focused button, as Space does, on the desktop the window's ways come from;
// once, on its first press: held down, its repeats would close the button's message box and
// open it again.
class EnterClicks : public QObject {
 public:
  explicit EnterClicks(QPushButton* button) : QObject(button), button_(button) {
    button->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if (!key->isAutoRepeat()) button_->click();
    return true;
  }

 private:
  QPushButton* button_;
};

template <typename Control>
Control* Place(Control* control, const char* name, const QString& accessibleName, int left, int top,
               int width, int height) {
  control->setObjectName(QString::fromLatin1(name));
  control->setAccessibleName(accessibleName);
  control->setGeometry(left, top, width, height);
  return control;
}

}  // namespace

void TForm1::CreateControls() {
  setWindowTitle(QStringLiteral("Ondrel  V3"));
  setWindowIcon(ProgramIcon());
  QGuiApplication::setWindowIcon(windowIcon());  // the application's too: it is the main window
  setFont(LayoutFont(11));
  resize(kClientSize);

  // The labels first, so that every other control lies above them.
  Label2 = Place(new QLabel(QStringLiteral("Answer displays here"), this), "Label2", tr("Answer"),
                 392, 448, 170, 20);
  QFont answerFont = LayoutFont(16);
  answerFont.setBold(true);
  Label2->setFont(answerFont);
  Label2->setTextFormat(Qt::PlainText);
  // Users copy the answer: select it with the mouse, then the context menu or Ctrl+C.
  Label2->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Selecting it leaves the focus where it was: a spin box being typed in is not left, and
  // Enter still reaches the input box. Copy is on its context menu.
  Label2->setFocusPolicy(Qt::NoFocus);
  Label2->adjustSize();

  Label1 = Place(new QLabel(QStringLiteral("Input decimal or fractional value"), this), "Label1",
                 tr("Input caption"), 384, 16, 150, 13);
  Label1->adjustSize();
  Label3 = Place(new QLabel(QStringLiteral("Click to try these"), this), "Label3",
                 tr("Examples caption"), 384, 64, 78, 13);
  Label3->adjustSize();

  RadioGroup2 = Place(new TRadioGroup(QStringLiteral("Report input as"),
                                      {QStringLiteral("Decimal -  up to "),
                                       QStringLiteral("Fraction (denominator up to specified max)"),
                                       QStringLiteral("Fraction (multiples of 1/16)"),
                                       QStringLiteral("Fraction (multiples of 1/32)"),
                                       QStringLiteral("Fraction (multiples of 1/64)")},
                                      this),
                      "RadioGroup2", tr("Report input as"), 384, 240, 345, 145);
  RadioGroup2->SetItemIndex(0);

  Edit1 = Place(new QLineEdit(this), "Edit1", tr("Input value"), 384, 32, 177, 21);
  // A pasted text is kept whole, however long: cutting it would change the number it holds.
  Edit1->setMaxLength(std::numeric_limits<int>::max());
  SolveBtn = Place(new QPushButton(QStringLiteral("Solve it"), this), "SolveBtn", tr("Solve it"),
                   384, 400, 75, 25);
  new EnterClicks(SolveBtn);
  SpinEdit1 = Place(new TSpinEdit(2, 1000000, 100, this), "SpinEdit1", tr("Largest denominator"),
                    616, 280, 57, 22);
  ListBox1 = Place(new TListBox(2, 13, this), "ListBox1", tr("Examples"), 384, 88, 369, 121);

  Memo1 = Place(new window::TMemo(this), "Memo1", tr("Help"), 16, 16, 329, 441);
  Memo1->setFont(LayoutFont(16));
  // The layout's sizes count a two-pixel sunken edge around the memo's client area.
  Memo1->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
  Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Memo1->setTabChangesFocus(true);
  Memo1->SetText(HelpText());

  StaticText1 = Place(new TStaticText(QStringLiteral(ONDREL_ATTRIBUTION), this), "StaticText1",
                      tr("Home page"), 0, 502, 792, 20);
  QFont linkFont = LayoutFont(13);
  linkFont.setUnderline(true);
  StaticText1->setFont(linkFont);
  StaticText1->setAlignment(Qt::AlignCenter);
  StaticText1->setCursor(Qt::PointingHandCursor);

  SpinEdit2 = Place(new TSpinEdit(0, answer::kSignificantDigits, 6, this), "SpinEdit2",
                    tr("Decimal places"), 488, 257, 49, 22);
  StaticText2 = Place(new TStaticText(QStringLiteral("decimal digits  (<=18)"), this),
                      "StaticText2", tr("Decimal places caption"), 544, 260, 103, 17);
  StaticText2->adjustSize();

  ApplyColours();

  SetLocaleSeparators(separators_);

  setTabOrder(Edit1, SolveBtn);
  setTabOrder(SolveBtn, SpinEdit1);
  setTabOrder(SpinEdit1, ListBox1);
  setTabOrder(ListBox1, Memo1);
  QWidget* previous = Memo1;
  for (int i = 0; i < RadioGroup2->ItemCount(); ++i) {
    setTabOrder(previous, RadioGroup2->Item(i));
    previous = RadioGroup2->Item(i);
  }
  setTabOrder(previous, SpinEdit2);
  Edit1->setFocus();

  // Again when the window is first shown, once the platform knows the frame around it.
  CentreOnScreen(*this);
}

// The layout's own colours, the memo's pale yellow and the attribution line's blue, with texts
// that stay readable on them under the desktop's palette: a dark palette's light text would
// vanish on the pale yellow, and the blue on a dark window.
void TForm1::ApplyColours() {
  const QColor memoColour(255, 255, 221);
  QPalette memoPalette = palette();
  memoPalette.setColor(QPalette::Base, memoColour);
  memoPalette.setColor(QPalette::Text, ReadableOn(palette().color(QPalette::Text), memoColour));
  Memo1->setPalette(memoPalette);
  QPalette linkPalette = palette();
  linkPalette.setColor(QPalette::WindowText,
                       ReadableOn(QColor(0, 0, 255), palette().color(QPalette::Window), 4.5));
  StaticText1->setPalette(linkPalette);
}

// Qt hands each event to its handler here through the one guard (and FormActivate through
// showEvent's).
void TForm1::ConnectEvents() {
  const auto on = [this](auto* sender, auto signal, void (TForm1::*handler)(QObject*)) {
    connect(sender, signal, this,
            [this, sender, handler] { Guarded([&] { (this->*handler)(sender); }); });
  };
  on(SolveBtn, &QPushButton::clicked, &TForm1::SolveBtnClick);
  on(ListBox1, &TListBox::Click, &TForm1::ListBox1Click);
  on(StaticText1, &TStaticText::Click, &TForm1::StaticText1Click);
  on(RadioGroup2, &TRadioGroup::Click, &TForm1::RadioGroup2Click);
  on(SpinEdit1, &TSpinEdit::Change, &TForm1::RadioGroup2Click);
  on(SpinEdit2, &TSpinEdit::Change, &TForm1::RadioGroup2Click);
  new KeyFilter(
      Edit1, [this](char32_t& key) { Guarded([&] { Edit1KeyPress(Edit1, key); }); },
      [this](int& key) {
        Guarded([&] { Edit1KeyUp(Edit1, key, QGuiApplication::keyboardModifiers()); });
      });
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The attribution line keeps to the bottom edge, across the whole width.
  StaticText1->setGeometry(0, height() - StaticText1->height(), width(), StaticText1->height());
}

}  // namespace ondrel::window
