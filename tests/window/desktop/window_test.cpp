// The main window on a real X server with a window manager, driven by real XTEST key and mouse
// events: what the offscreen platform cannot show (where a key's release lands, what the
// window manager does with the focus, what is painted where).
#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "ondrel/window/form1.h"
#include "ondrel/window/list_box.h"
#include "ondrel/window/memo.h"
#include "ondrel/window/radio_group.h"
#include "ondrel/window/spin_edit.h"
#include "x_desktop.h"

using ondrel::window::TForm1;

namespace {

// Waits on real X events: the window manager and the server answer within this.
constexpr int kTimeoutMs = 10000;

bool VisibleBox() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (qobject_cast<QMessageBox*>(widget) != nullptr && widget->isVisible()) return true;
  return false;
}

// Watches for message boxes and closes each one with a real key, as a user does: the key goes
// down once the window manager has given the box the focus, and comes up once the focus is back
// in `back`, followed by the keys `then`. A box beyond the `limit`th is closed with Escape, so
// that a box that keeps coming back is counted and still ends.
class BoxWatcher : public QObject {
 public:
  BoxWatcher(QString closeKey, QWidget* back, QStringList then = {}, int limit = 3)
      : closeKey_(std::move(closeKey)), back_(back), then_(std::move(then)), limit_(limit) {
    connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
    timer_.start(20);
  }
  int Opened() const { return opened_; }
  // The last key is up again and every key sent has been sent.
  bool Done() const { return !keyDown_; }
  QStringList texts;

 private:
  void Poll() {
    if (keyDown_) {
      if (VisibleBox() || QApplication::focusWidget() != back_) return;
      keyDown_ = false;
      QVERIFY(ondrel::desktop::Xdotool(
          QStringList{QStringLiteral("keyup"), closeKey_} +
          (then_.isEmpty() ? QStringList() : QStringList{QStringLiteral("key")} + then_)));
      return;
    }
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible() || !box->isActiveWindow()) return;
    if (box->property("ondrel-desktop-seen").toBool()) return;
    box->setProperty("ondrel-desktop-seen", true);
    ++opened_;
    texts << box->text();
    if (opened_ > limit_) {
      QVERIFY(ondrel::desktop::Xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
      return;
    }
    keyDown_ = true;
    QVERIFY(ondrel::desktop::Xdotool({QStringLiteral("keydown"), closeKey_}));
  }

  QString closeKey_;
  QWidget* back_;
  QStringList then_;
  int limit_;
  int opened_ = 0;
  bool keyDown_ = false;
  QTimer timer_;
};

// Counts the events of one type that reach a widget, so a test can wait until a real click
// has been handled.
class EventCounter : public QObject {
 public:
  EventCounter(QObject* watched, QEvent::Type type) : type_(type) {
    watched->installEventFilter(this);
  }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == type_) ++count;
    return false;
  }

 private:
  QEvent::Type type_;
};

}  // namespace

class WindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void EnterOpensOneBox_data();
  void EnterOpensOneBox();
  void EnterOnTheFocusedButtonSolves();
  void ChosenExampleStaysChosen_data();
  void ChosenExampleStaysChosen();
  void DragToAnotherExampleSolvesIt();
  void TabLandsOnTheChosenMode_data();
  void TabLandsOnTheChosenMode();
  void SelectingTheAnswerKeepsTheFocus_data();
  void SelectingTheAnswerKeepsTheFocus();
  void ContextMenuShowsNoDeadShortcut();
  void ComposedTextIsFiltered_data();
  void ComposedTextIsFiltered();
  void SpinBoxShowsEveryDigit_data();
  void SpinBoxShowsEveryDigit();
  void MemoTextKeepsItsMargins();

 private:
  void Focus(QWidget* widget) {
    widget->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), widget, kTimeoutMs);
  }
  QPoint ItemCentre(int row) const {
    return form_->ListBox1->visualItemRect(form_->ListBox1->item(row)).center();
  }

  std::unique_ptr<TForm1> form_;
};

void WindowTest::init() {
  form_ = std::make_unique<TForm1>();
  ondrel::window::Form1 = form_.get();
  form_->show();
  // Active by the window manager's doing: X focus and keys now go to the window.
  QVERIFY(QTest::qWaitForWindowActive(form_.get(), kTimeoutMs));
  QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), form_->Edit1, kTimeoutMs);
}

void WindowTest::cleanup() {
  form_.reset();
  ondrel::window::Form1 = nullptr;
}

void WindowTest::EnterOpensOneBox_data() {
  QTest::addColumn<QString>("input");
  QTest::addColumn<QString>("message");
  QTest::newRow("reader message") << "1/0"
                                  << "Invalid fraction";
  QTest::newRow("error report") << "9000000000000000000 9000000000000000000/1"
                                << "Invalid floating point operation.";
}

// Enter closes the box on its press; its release must not reach the input box as a new Enter.
void WindowTest::EnterOpensOneBox() {
  QFETCH(QString, input);
  QFETCH(QString, message);
  form_->Edit1->setText(input);
  form_->Edit1->end(false);
  // Each box is closed by Enter; then "5" is typed, which reaches the input box only when no
  // box has come back.
  BoxWatcher watcher(QStringLiteral("Return"), form_->Edit1, {QStringLiteral("5")});
  QVERIFY(ondrel::desktop::Xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
  QTRY_VERIFY2_WITH_TIMEOUT(watcher.Done() && !VisibleBox() &&
                                (watcher.Opened() > 1 || form_->Edit1->text() == input + u'5'),
                            qPrintable(QStringLiteral("%1 boxes, input box \"%2\"")
                                           .arg(watcher.Opened())
                                           .arg(form_->Edit1->text())),
                            kTimeoutMs);
  QCOMPARE(watcher.texts.value(0), message);
  QCOMPARE(watcher.Opened(), 1);
}

void WindowTest::EnterOnTheFocusedButtonSolves() {
  form_->Edit1->setText(QStringLiteral("27/64"));
  QVERIFY(ondrel::desktop::Xdotool({QStringLiteral("key"), QStringLiteral("Tab")}));
  QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), form_->SolveBtn, kTimeoutMs);
  int clicks = 0;
  connect(form_->SolveBtn, &QPushButton::clicked, this, [&] { ++clicks; });
  QVERIFY(ondrel::desktop::Xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
  QTRY_COMPARE_WITH_TIMEOUT(form_->Label2->text(), QStringLiteral("0.421875"), kTimeoutMs);
  QCOMPARE(clicks, 1);
  // Held down, Enter presses it once: its repeats do nothing.
  for (int i = 0; i < 3; ++i)
    QTest::simulateEvent(form_->SolveBtn, true, Qt::Key_Return, Qt::NoModifier,
                         QStringLiteral("\r"), true);
  QCOMPARE(clicks, 1);
}

void WindowTest::ChosenExampleStaysChosen_data() {
  QTest::addColumn<bool>("byKeyboard");
  QTest::newRow("ctrl+click") << false;
  QTest::newRow("ctrl+space") << true;
}

// A single-selection list: the chosen example stays chosen until another is.
void WindowTest::ChosenExampleStaysChosen() {
  QFETCH(bool, byKeyboard);
  // Chosen by a plain click far enough from the second click's point that the two make no
  // double click.
  QVERIFY(ondrel::desktop::Click(form_->ListBox1->viewport(), ItemCentre(7) - QPoint(40, 0)));
  QTRY_COMPARE_WITH_TIMEOUT(form_->Edit1->text(), QStringLiteral("1/4"), kTimeoutMs);
  QTRY_COMPARE_WITH_TIMEOUT(form_->ListBox1->ItemIndex(), 7, kTimeoutMs);
  BoxWatcher watcher(QStringLiteral("Return"), form_->ListBox1);
  EventCounter released(form_->ListBox1->viewport(), QEvent::MouseButtonRelease);
  EventCounter keyReleased(form_->ListBox1, QEvent::KeyRelease);
  if (byKeyboard) {
    QVERIFY(ondrel::desktop::Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+space")}));
    QTRY_VERIFY_WITH_TIMEOUT(keyReleased.count >= 1 && !VisibleBox(), kTimeoutMs);
  } else {
    QVERIFY(ondrel::desktop::Click(form_->ListBox1->viewport(), ItemCentre(7), 1,
                                   QStringLiteral("ctrl")));
    QTRY_VERIFY_WITH_TIMEOUT(released.count == 1 && !VisibleBox(), kTimeoutMs);
  }
  QCOMPARE(watcher.texts, QStringList());
  QCOMPARE(form_->ListBox1->ItemIndex(), 7);
  QCOMPARE(form_->ListBox1->selectedItems().size(), 1);
}

// Pressed on one example and released on another: the second is chosen and solved.
void WindowTest::DragToAnotherExampleSolvesIt() {
  EventCounter released(form_->ListBox1->viewport(), QEvent::MouseButtonRelease);
  QVERIFY(ondrel::desktop::Drag(form_->ListBox1->viewport(), ItemCentre(7), ItemCentre(9)));
  QTRY_COMPARE_WITH_TIMEOUT(released.count, 1, kTimeoutMs);
  QCOMPARE(form_->ListBox1->ItemIndex(), 9);
  QCOMPARE(form_->Edit1->text(), QStringLiteral("27/64"));
  QCOMPARE(form_->Label2->text(), QStringLiteral("0.421875"));
}

void WindowTest::TabLandsOnTheChosenMode_data() {
  QTest::addColumn<int>("item");
  QTest::addColumn<bool>("backwards");
  QTest::newRow("tab onto item 0") << 0 << false;
  QTest::newRow("tab onto item 2") << 2 << false;
  QTest::newRow("tab onto item 4") << 4 << false;
  QTest::newRow("shift+tab onto item 3") << 3 << true;
}

void WindowTest::TabLandsOnTheChosenMode() {
  QFETCH(int, item);
  QFETCH(bool, backwards);
  form_->RadioGroup2->SetItemIndex(item);
  // The group lies between the memo and the decimal places in the tab order.
  Focus(backwards ? static_cast<QWidget*>(form_->SpinEdit2) : form_->Memo1);
  QVERIFY(ondrel::desktop::Xdotool(
      {QStringLiteral("key"), backwards ? QStringLiteral("shift+Tab") : QStringLiteral("Tab")}));
  QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() != form_->Memo1 &&
                               QApplication::focusWidget() != form_->SpinEdit2,
                           kTimeoutMs);
  QCOMPARE(QApplication::focusWidget(), form_->RadioGroup2->Item(item));
  QCOMPARE(form_->RadioGroup2->ItemIndex(), item);
  // The same key again leaves the group, which is one tab stop.
  QVERIFY(ondrel::desktop::Xdotool(
      {QStringLiteral("key"), backwards ? QStringLiteral("shift+Tab") : QStringLiteral("Tab")}));
  QWidget* beyond = backwards ? static_cast<QWidget*>(form_->Memo1) : form_->SpinEdit2;
  QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), beyond, kTimeoutMs);
}

void WindowTest::SelectingTheAnswerKeepsTheFocus_data() {
  QTest::addColumn<bool>("inSpinBox");
  QTest::addColumn<bool>("drag");
  QTest::newRow("click, focus in the input box") << false << false;
  QTest::newRow("drag over it, focus in the input box") << false << true;
  QTest::newRow("click, out-of-range spin box stays unclamped") << true << false;
}

// The answer can be selected with the mouse to copy it; the focus stays where it was, so a
// spin box is not left (and clamped) and Enter in the input box still solves.
void WindowTest::SelectingTheAnswerKeepsTheFocus() {
  QFETCH(bool, inSpinBox);
  QFETCH(bool, drag);
  if (inSpinBox) {
    form_->SpinEdit1->findChild<QLineEdit*>()->setText(QStringLiteral("5000000"));
    Focus(form_->SpinEdit1);
  }
  QWidget* const focused = QApplication::focusWidget();
  QLabel* answer = form_->Label2;
  EventCounter released(answer, QEvent::MouseButtonRelease);
  if (drag) {
    QVERIFY(ondrel::desktop::Drag(answer, QPoint(1, answer->height() / 2),
                                  QPoint(answer->width() - 1, answer->height() / 2)));
  } else {
    QVERIFY(ondrel::desktop::Click(answer, answer->rect().center()));
  }
  QTRY_COMPARE_WITH_TIMEOUT(released.count, 1, kTimeoutMs);
  QCOMPARE(QApplication::focusWidget(), focused);
  if (drag) QCOMPARE(answer->selectedText(), answer->text());
  if (inSpinBox) {
    QCOMPARE(form_->SpinEdit1->findChild<QLineEdit*>()->text(), QStringLiteral("5000000"));
  } else {
    form_->Edit1->setText(QStringLiteral("1/4"));
    QVERIFY(ondrel::desktop::Xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    QTRY_COMPARE_WITH_TIMEOUT(answer->text(), QStringLiteral("0.250000"), kTimeoutMs);
  }
}

// The key filter discards Ctrl with a letter, so the menu names no such shortcut.
void WindowTest::ContextMenuShowsNoDeadShortcut() {
  QVERIFY(ondrel::desktop::Click(form_->Edit1, form_->Edit1->rect().center(), 3));
  QMenu* menu = nullptr;
  QTRY_VERIFY_WITH_TIMEOUT(
      (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr &&
          menu->isVisible(),
      kTimeoutMs);
  QStringList shown;
  for (const QAction* action : menu->actions()) {
    if (action->isSeparator()) continue;
    shown << action->text();
    QVERIFY2(!action->text().contains(u'\t'), qPrintable(action->text()));
    QVERIFY2(action->shortcut().isEmpty(), qPrintable(action->text()));
  }
  QVERIFY(shown.size() >= 4);
  QVERIFY(ondrel::desktop::Xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
  QTRY_VERIFY_WITH_TIMEOUT(QApplication::activePopupWidget() == nullptr, kTimeoutMs);
}

void WindowTest::ComposedTextIsFiltered_data() {
  // The compose sequences of this test's own compose file (tests' XCOMPOSEFILE).
  QTest::addColumn<QString>("key");
  QTest::addColumn<QString>("expected");
  QTest::newRow("a composed letter is discarded") << "e"
                                                  << "12";
  QTest::newRow("a composed comma becomes the separator") << "comma"
                                                          << "12.";
  QTest::newRow("a composed digit passes") << "1"
                                           << "121";
  QTest::newRow("of a composed digit and letter, the digit passes") << "7"
                                                                    << "127";
}

void WindowTest::ComposedTextIsFiltered() {
  QFETCH(QString, key);
  QFETCH(QString, expected);
  form_->Edit1->setText(QStringLiteral("12"));
  form_->Edit1->end(false);
  EventCounter composed(form_->Edit1, QEvent::InputMethod);
  QVERIFY(ondrel::desktop::Xdotool({QStringLiteral("key"), QStringLiteral("Multi_key"), key}));
  // "9" typed after the sequence shows that the sequence has been handled.
  QVERIFY(ondrel::desktop::Xdotool({QStringLiteral("key"), QStringLiteral("9")}));
  QTRY_VERIFY_WITH_TIMEOUT(form_->Edit1->text().endsWith(u'9'), kTimeoutMs);
  QVERIFY2(composed.count >= 1, "no text came from the input method");
  QCOMPARE(form_->Edit1->text(), expected + u'9');
}

void WindowTest::SpinBoxShowsEveryDigit_data() {
  QTest::addColumn<QString>("family");
  QTest::addColumn<bool>("larger");
  QTest::addColumn<bool>("denominator");
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("grows");
  // The window's font, or the same in another family of Debian's (fonts-liberation), each also a
  // quarter larger: there the widest limit needs more than 57 pixels, while the decimal places
  // still fit in 49.
  const auto rows = [](const char* name, const char* family, bool larger) {
    const auto row = [&](const char* what, bool denominator, const char* text, bool grows) {
      QTest::newRow(
          qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(name), QLatin1String(what))))
          << QString::fromLatin1(family) << larger << denominator << QString::fromLatin1(text)
          << grows;
    };
    row("largest denominator 1000000", true, "1000000", larger);
    row("largest denominator 999999", true, "999999", larger);
    row("largest denominator 2", true, "2", larger);
    row("decimal places 18", false, "18", false);
    row("decimal places 0", false, "0", false);
  };
  rows("window font", "", false);
  rows("a quarter larger", "", true);
  rows("Liberation Sans", "Liberation Sans", false);
  rows("Liberation Sans a quarter larger", "Liberation Sans", true);
}

void WindowTest::SpinBoxShowsEveryDigit() {
  QFETCH(QString, family);
  QFETCH(bool, larger);
  QFETCH(bool, denominator);
  QFETCH(QString, text);
  QFETCH(bool, grows);
  ondrel::window::TSpinEdit* box = denominator ? form_->SpinEdit1 : form_->SpinEdit2;
  const QRect layout = box->geometry();
  QCOMPARE(layout.size(), denominator ? QSize(57, 22) : QSize(49, 22));
  // The controls other than the spin boxes, each of which has rows of its own.
  QHash<QWidget*, QRect> others;
  for (QWidget* child : form_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (qobject_cast<ondrel::window::TSpinEdit*>(child) == nullptr)
      others.insert(child, child->geometry());
  QFont changed = form_->font();
  if (!family.isEmpty()) changed.setFamily(family);
  if (larger) changed.setPixelSize(qRound(changed.pixelSize() * 1.25));
  form_->setFont(changed);
  if (!family.isEmpty()) QCOMPARE(QFontInfo(box->font()).family(), family);
  if (grows) {
    QVERIFY2(box->width() > layout.width(), qPrintable(QString::number(box->width())));
  } else {
    QCOMPARE(box->width(), layout.width());
  }
  QCOMPARE(box->geometry().topLeft(), layout.topLeft());
  QCOMPARE(box->height(), layout.height());
  for (auto other = others.cbegin(); other != others.cend(); ++other)
    QVERIFY2(other.key()->geometry() == other.value(), qPrintable(other.key()->objectName()));

  QLineEdit* field = box->findChild<QLineEdit*>();
  Focus(box);
  field->setText(text);
  // The text as the field's font draws it, alone, with the same colours.
  QImage alone(200, field->height(), QImage::Format_RGB32);
  alone.fill(field->palette().color(QPalette::Base));
  {
    QPainter painter(&alone);
    painter.setFont(field->font());
    painter.setPen(field->palette().color(QPalette::Text));
    painter.drawText(alone.rect().adjusted(10, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
  }
  const QColor base = field->palette().color(QPalette::Base);
  const int whole = ondrel::desktop::InkBox(alone, base).width();
  QVERIFY(whole > 0);
  // Read-only, the field scrolls for its caret as it does while typing, but draws none: the ink
  // in the field is the digits' alone.
  field->setReadOnly(true);
  const auto caretTo = [&](const char* end) {
    EventCounter painted(field, QEvent::Paint);
    QVERIFY(ondrel::desktop::Xdotool({QStringLiteral("key"), QString::fromLatin1(end)}));
    const int caret = qstrcmp(end, "Home") == 0 ? 0 : int(text.size());
    QTRY_VERIFY_WITH_TIMEOUT(painted.count > 0 && field->cursorPosition() == caret, kTimeoutMs);
  };
  const auto shownInk = [&] {
    return ondrel::desktop::InkBox(
        ondrel::desktop::Grab(QRect(ondrel::desktop::OnScreen(field, QPoint(0, 0)), field->size())),
        base);
  };
  QRect ink;
  QHash<QString, QRect> inkAt;
  for (const char* end : {"End", "Home"}) {
    caretTo(end);
    if (QTest::currentTestFailed()) return;
    QTRY_VERIFY2_WITH_TIMEOUT((ink = shownInk()).width() == whole,
                              qPrintable(QStringLiteral("%1 with the caret at %2: ink %3-%4, %5 "
                                                        "of %6 pixels")
                                             .arg(text, QString::fromLatin1(end))
                                             .arg(ink.left())
                                             .arg(ink.right())
                                             .arg(ink.width())
                                             .arg(whole)),
                              kTimeoutMs);
    qInfo("%s at %s: ink %d-%d of a %d-pixel field", qPrintable(text), end, ink.left(), ink.right(),
          field->width());
    inkAt.insert(QString::fromLatin1(end), ink);
  }
  // The text fits: it stands still wherever the caret goes.
  QCOMPARE(inkAt.value(QStringLiteral("End")), inkAt.value(QStringLiteral("Home")));
  // Grown by no more than that needs: a pixel narrower, the caret at the end scrolls the text.
  if (grows && text == QString::number(box->MaxValue())) {
    box->resize(box->width() - 1, box->height());
    caretTo("End");
    if (QTest::currentTestFailed()) return;
    QTRY_VERIFY2_WITH_TIMEOUT(
        (ink = shownInk()).left() < inkAt.value(QStringLiteral("Home")).left(),
        qPrintable(
            QStringLiteral("%1 pixels wide, ink still from %2").arg(box->width()).arg(ink.left())),
        kTimeoutMs);
  }
}

// The help text keeps 10 pixels from the memo's client area on the left and the top.
void WindowTest::MemoTextKeepsItsMargins() {
  ondrel::window::TMemo* memo = form_->Memo1;
  const QRect client = memo->contentsRect();
  const QRect top(ondrel::desktop::OnScreen(memo, client.topLeft()),
                  QSize(client.width(), 10 + 2 * memo->fontMetrics().height()));
  const QColor paper(255, 255, 221);
  QRect ink;
  QTRY_VERIFY_WITH_TIMEOUT(
      !(ink = ondrel::desktop::InkBox(ondrel::desktop::Grab(top), paper)).isNull(), kTimeoutMs);
  QCOMPARE(ondrel::desktop::Grab(top).pixelColor(0, 0), paper);
  // The first line's first letter, drawn alone at the same place, gives where its ink begins.
  const QString first = memo->toPlainText().left(1);
  QImage alone(100, 100, QImage::Format_RGB32);
  alone.fill(paper);
  {
    QPainter painter(&alone);
    painter.setFont(memo->font());
    painter.setPen(Qt::black);
    painter.drawText(QPoint(10, 10 + memo->fontMetrics().ascent()), first);
  }
  const QRect expected = ondrel::desktop::InkBox(alone, paper);
  QVERIFY2(qAbs(ink.left() - expected.left()) <= 1,
           qPrintable(QStringLiteral("text ink starts %1 px from the left edge, expected %2")
                          .arg(ink.left())
                          .arg(expected.left())));
  QVERIFY2(qAbs(ink.top() - expected.top()) <= 1,
           qPrintable(QStringLiteral("text ink starts %1 px below the top edge, expected %2")
                          .arg(ink.top())
                          .arg(expected.top())));
}

QTEST_MAIN(WindowTest)
#include "window_test.moc"
