// The main window driven through its real widgets: key presses, clicks and message boxes.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTimer>
#include <QUrl>
#include <QtTest>
#include <memory>

#include "ondrel/test_support/window_test.h"
#include "ondrel/window/form1.h"
#include "ondrel/window/help_text.h"
#include "ondrel/window/locale_separators.h"
#include "ondrel/window/memo.h"
#include "ondrel/window/spin_edit.h"
#include "ondrel/window/static_text.h"

using ondrel::window::TForm1;
using ondrel::window_test::BoxCloser;
using ondrel::window_test::ChooseMode;
using ondrel::window_test::ClickExample;

namespace {

// Where a window counts as centred on the screen: rounding may put it a pixel off.
bool CentredOnScreen(const QRect& frame) {
  // The two distances are added: one pixel off in both directions still passes, two in one and one
  // in the other does not.
  const QPoint offset =
      frame.center() - QGuiApplication::primaryScreen()->availableGeometry().center();
  return offset.manhattanLength() <= 2;
}

// The starting input at the six decimal places the window opens with. Tests also compare with it
// to show that an answer was left alone.
const QString kStartAnswer = QStringLiteral("0.142857");
// The application title of the executable window_form1_test: its name, the first letter
// kept as it is and the rest in lower case.
const QString kTitle = QStringLiteral("window_form1_test");

}  // namespace

// Drives one TForm1 per test. Qt Test calls init and cleanup around every test function and every
// data row, so each starts with a fresh window in its starting state and may change it freely.
class Form1Test : public QObject {
  Q_OBJECT

 public slots:
  // QDesktopServices finds this slot by its name, so the name must match the string given to
  // setUrlHandler, and the one parameter must stay a QUrl.
  void OpenUrl(const QUrl& url) { openedUrls_ << url; }

 private slots:
  void init();
  void cleanup();

  void StartState();
  void StartsWithTheLocaleSeparator();
  void TabOrder();
  // Qt Test calls the function ending in _data first, then runs its partner once for each row it
  // made.
  void KeyFilter_data();
  void KeyFilter();
  void ContextMenuPastesUnfiltered();
  void EnterHeldDownSolvesOnce_data();
  void EnterHeldDownSolvesOnce();
  void Examples_data();
  void Examples();
  void ExamplesByKeyboard();
  void ReportModes_data();
  void ReportModes();
  void ReportModesByKeyboard();
  void ClickOnTheChosenModeSolvesNothing();
  void SpinBoxes_data();
  void SpinBoxes();
  void SpinArrowsStepWithinTheRange();
  void ReaderMessages_data();
  void ReaderMessages();
  void ErrorReportKeepsTheAnswer_data();
  void ErrorReportKeepsTheAnswer();
  void ExampleClickWithNothingSelected();
  void ErrorWhileABoxIsOpenIsReported();
  void ComingBackToTheWindowKeepsTheInput();
  void AttributionOpensTheHomePage();
  void LocaleChangeRereadsTheSeparators();
  void EveryControlHasItsOwnAccessibleName();

 private:
  // Read from the label anew at each call, so it shows what the user would see at that moment.
  QString Answer() const { return form_->Label2->text(); }

  std::unique_ptr<TForm1> form_;
  // Belongs to the test object and not to the window, so init does not empty it. Only
  // AttributionOpensTheHomePage adds to it, which is why that test can expect exactly one entry.
  QList<QUrl> openedUrls_;
};

void Form1Test::init() {
  // Comes before the window is built, so that building and showing it are covered too.
  ondrel::window_test::FailOnQtWarnings();
  form_ = std::make_unique<TForm1>();
  // The global has to name the window under test; form_ keeps the ownership.
  ondrel::window::Form1 = form_.get();
  form_->show();
  // Key presses and focus checks need an active window, so no test begins before that.
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void Form1Test::cleanup() {
  // Runs after a failed test too, so its window cannot take the focus from the next one.
  form_.reset();
}

// Checks the window as init leaves it, before any input. The expected texts have a dot as their
// decimal separator.
void Form1Test::StartState() {
  QCOMPARE(form_->windowTitle(), QStringLiteral("Ondrel  V3"));
  QCOMPARE(form_->size(), QSize(792, 522));
  QVERIFY(CentredOnScreen(form_->frameGeometry()));
  QCOMPARE(form_->windowIcon().pixmap(32, 32).size(), QSize(32, 32));
  // Every size the icon offers is a rendering of its own, not one scaled from another size.
  const QList<QSize> iconSizes = form_->windowIcon().availableSizes();
  // Asks for two sizes by name, so the loop below cannot pass merely because the list is empty.
  QVERIFY(iconSizes.contains(QSize(16, 16)) && iconSizes.contains(QSize(256, 256)));
  for (const QSize& size : iconSizes) {
    const QImage rendering(
        QStringLiteral(":/icons/%1x%2/apps/ondrel.png").arg(size.width()).arg(size.height()));
    // Both images are brought to one pixel format first, since QImage compares pixels and the icon
    // and the file may be stored differently.
    QCOMPARE(form_->windowIcon().pixmap(size).toImage().convertToFormat(
                 QImage::Format_ARGB32_Premultiplied),
             rendering.convertToFormat(QImage::Format_ARGB32_Premultiplied));
  }
  // Equal cache keys mean that the application and the window share one icon, not two that look
  // alike.
  QCOMPARE(QApplication::windowIcon().cacheKey(), form_->windowIcon().cacheKey());
  QCOMPARE(form_->Edit1->text(), QStringLiteral("  0.142857"));
  // Focus may arrive a little after activation, so this check waits for it.
  QTRY_COMPARE(QApplication::focusWidget(), form_->Edit1);
  QCOMPARE(Answer(), kStartAnswer);
  QCOMPARE(form_->RadioGroup2->ItemIndex(), 0);
  QCOMPARE(form_->SpinEdit2->text(), QStringLiteral("6"));
  QCOMPARE(form_->SpinEdit1->text(), QStringLiteral("100"));
  QStringList examples;
  for (int i = 0; i < form_->ListBox1->count(); ++i) examples << form_->ListBox1->item(i)->text();
  QCOMPARE(examples, (QStringList{"1.25", "0.125", "3.063829787", "0.02", ".1538461538",
                                  "0.123456789", "0.023255813953488372", "1/4", "2  3/32", "27/64",
                                  "1  5/8", "43 3/16", "2/13", "37/16"}));

  // The help text: two paragraphs, each line break inside them a blank, and the closing blank.
  std::string first, second;
  for (int i = 0; i < 11; ++i)
    first += std::string(ondrel::window::kHelpLines[i]) + (i < 10 ? " " : "");
  for (int i = 12; i < 18; ++i)
    second += std::string(ondrel::window::kHelpLines[i]) + (i < 17 ? " " : "");
  QCOMPARE(form_->Memo1->Text(), first + "\r\n\r\n" + second + "\r\n\r\n ");
  QCOMPARE(form_->Memo1->ClientSize(), QSize(325, 437));
  // The text keeps 10 pixels from each edge: 325 - 10 = 315 on the right and 437 - 10 = 427 at the
  // bottom.
  QCOMPARE(form_->Memo1->FormattingRect(), (ondrel::memoutils::MemoRect{10, 10, 315, 427}));
  QCOMPARE(form_->Memo1->palette().color(QPalette::Base), QColor(255, 255, 221));
}

void Form1Test::StartsWithTheLocaleSeparator() {
  form_->SetLocaleSeparators({U',', U'.'});
  // init has already activated the window with the system's separators. The handler is called
  // directly to write the starting texts again, because merely coming back to the window keeps the
  // input.
  form_->FormActivate(form_.get());
  QCOMPARE(form_->Edit1->text(), QStringLiteral("  0,142857"));
  QCOMPARE(form_->ListBox1->item(0)->text(), QStringLiteral("1,25"));
  // An example that starts with its separator gets no leading zero; only the separator changes.
  QCOMPARE(form_->ListBox1->item(4)->text(), QStringLiteral(",1538461538"));
  QCOMPARE(Answer(), QStringLiteral("0,142857"));
}

void Form1Test::TabOrder() {
  // The stops after Edit1, which has the focus at the start. Ending with Edit1 shows that the
  // seven Tabs make a full circle. The radio group is a single stop, at its chosen item.
  const QList<QWidget*> order{form_->SolveBtn,
                              form_->SpinEdit1,
                              form_->ListBox1,
                              form_->Memo1,
                              form_->RadioGroup2->Item(0),
                              form_->SpinEdit2,
                              form_->Edit1};
  QTRY_COMPARE(QApplication::focusWidget(), form_->Edit1);
  for (QWidget* next : order) {
    // Each Tab goes to the widget that has the focus now, so a wrong stop fails at once instead of
    // shifting the later ones.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), next);
  }
}

// Each row sends one key to Edit1 with a given text, cursor and decimal separator, and names the
// text expected afterwards.
void Form1Test::KeyFilter_data() {
  QTest::addColumn<QString>("separator");
  QTest::addColumn<QString>("start");
  QTest::addColumn<int>("cursor");  // -1: everything selected
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("expected");
  // The values must be streamed in the order and with the types of the columns above, so the enums
  // go in as int and the literals as QString.
  const auto row = [](const char* name, const char* separator, const char* start, int cursor,
                      Qt::Key key, const char* typed, const char* expected,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::newRow(name) << QString(separator) << QString(start) << cursor << int(key)
                        << int(modifiers) << QString(typed) << QString(expected);
  };
  const auto ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
  // clang-format off
  row("dot goes into a box without one", ".", "12", 2, Qt::Key_Period, ".", "12.");
  row("second dot is discarded", ".", "1.2", 3, Qt::Key_Period, ".", "1.2");
  // Either the dot or the comma types the decimal separator in force, whichever of the two that
  // is.
  row("comma types the dot", ".", "12", 2, Qt::Key_Comma, ",", "12.");
  row("comma beside a dot is discarded", ".", "1.2", 3, Qt::Key_Comma, ",", "1.2");
  row("comma locale: dot types the comma", ",", "12", 2, Qt::Key_Period, ".", "12,");
  row("comma locale: comma goes in", ",", "12", 2, Qt::Key_Comma, ",", "12,");
  row("comma locale: dot beside a comma is discarded", ",", "1,2", 3, Qt::Key_Period, ".", "1,2");
  // The filter judges the whole text, including a selection the key would replace: the dot in the
  // selected "0.5" is enough to discard the new one.
  row("whole text selected with a dot: dot discarded", ".", "0.5", -1, Qt::Key_Period, ".", "0.5");
  row("digit passes", ".", "1", 1, Qt::Key_7, "7", "17");
  row("blank passes", ".", "1", 1, Qt::Key_Space, " ", "1 ");
  row("slash passes", ".", "1", 1, Qt::Key_Slash, "/", "1/");
  // Backspace arrives with a control character as its text, so the filter has to let that one
  // through.
  row("backspace passes", ".", "12", 2, Qt::Key_Backspace, "\b", "1");
  row("letter is discarded", ".", "1", 1, Qt::Key_A, "a", "1");
  row("minus is discarded", ".", "1", 1, Qt::Key_Minus, "-", "1");
  row("plus is discarded", ".", "1", 1, Qt::Key_Plus, "+", "1");
  // Ctrl+V arrives as the character 0x16, which is discarded like a letter, so the box never gets
  // to paste.
  row("Ctrl+V pastes nothing", ".", "12", 2, Qt::Key_V, "\x16", "12", ctrl);
  row("Ctrl+X cuts nothing", ".", "12", -1, Qt::Key_X, "\x18", "12", ctrl);
  // With the cursor at 0, the key removes the "1" and leaves "2".
  row("Delete keeps its editing action", ".", "12", 0, Qt::Key_Delete, "\x7f", "2");
  // This key carries no text, so there is no character to filter and the whole clipboard goes in:
  // "12" and "a.9" make "12a.9".
  row("Shift+Insert pastes, unfiltered", ".", "12", 2, Qt::Key_Insert, "", "12a.9", shift);
  // clang-format on
}

void Form1Test::KeyFilter() {
  QFETCH(QString, separator);
  QFETCH(QString, start);
  QFETCH(int, cursor);
  QFETCH(int, key);
  QFETCH(int, modifiers);
  QFETCH(QString, typed);
  QFETCH(QString, expected);
  // The thousands separator becomes the other of the two characters, so the pair is never the same
  // character twice.
  form_->SetLocaleSeparators({separator.at(0).unicode(), separator == "," ? U'.' : U','});
  // The letter and the dot are both things the filter can discard when typed, so a paste that
  // arrives complete went around it.
  QApplication::clipboard()->setText(QStringLiteral("a.9"));
  form_->Edit1->setText(start);
  if (cursor < 0)
    form_->Edit1->selectAll();
  else
    form_->Edit1->setCursorPosition(cursor);
  // sendKeyEvent takes the key's text from the row. QTest::keyClick would choose a text itself,
  // and for Ctrl with a letter that is the plain letter, not the control character.
  QTest::sendKeyEvent(QTest::Click, form_->Edit1, Qt::Key(key), typed,
                      Qt::KeyboardModifiers(modifiers));
  QCOMPARE(form_->Edit1->text(), expected);
  if (cursor < 0) QCOMPARE(form_->Edit1->selectedText(), start);  // the selection stays
  // Ctrl+X with everything selected would put "12" here, so this shows that it did not even copy.
  QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("a.9"));
}

void Form1Test::ContextMenuPastesUnfiltered() {
  QApplication::clipboard()->setText(QStringLiteral("a.9"));
  form_->Edit1->setText(QStringLiteral("1.2"));
  QTimer chooser;
  // Looks for the open menu every 5 ms, as it appears only after the event below. Once the menu
  // has closed, the further ticks find no popup and do nothing.
  connect(&chooser, &QTimer::timeout, this, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return;
    for (QAction* action : menu->actions()) {
      // Only the start is compared, since the action's text may go on with its shortcut.
      if (action->text().startsWith(QStringLiteral("&Paste")))
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                          menu->actionGeometry(action).center());
    }
  });
  chooser.start(5);
  // What a right click sends; the menu opens without blocking.
  const QPoint at = form_->Edit1->rect().center();
  QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, form_->Edit1->mapToGlobal(at));
  QApplication::sendEvent(form_->Edit1, &menuEvent);
  // setText left the cursor at the end, so the paste is appended. Typed instead, the letter and
  // the second dot would have been discarded.
  QTRY_COMPARE(form_->Edit1->text(), QStringLiteral("1.2a.9"));
}

// Qt reports the two Enter keys under different key codes, and the keypad's has a modifier as
// well, so each has its own row.
void Form1Test::EnterHeldDownSolvesOnce_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
  QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

// A solve belongs to the real release of the key. The repeats sent while it is held must not start
// one, or holding Enter would pile up message boxes.
void Form1Test::EnterHeldDownSolvesOnce() {
  QFETCH(int, key);
  QFETCH(int, modifiers);
  const auto mods = Qt::KeyboardModifiers(modifiers);
  // Each solve of this text shows one message box, so the boxes count the solves.
  form_->Edit1->setText(QStringLiteral("1.2.3"));
  BoxCloser closer;
  // The last argument tells whether the event is an automatic repeat; this is the real press.
  QTest::simulateEvent(form_->Edit1, true, key, mods, QStringLiteral("\r"), false);
  // A held key arrives as pairs of release and press, both marked as repeats, so a release by
  // itself does not prove that the key went up.
  for (int i = 0; i < 3; ++i) {
    QTest::simulateEvent(form_->Edit1, false, key, mods, QStringLiteral("\r"), true);
    QTest::simulateEvent(form_->Edit1, true, key, mods, QStringLiteral("\r"), true);
  }
  // Neither the press nor the repeats may have solved anything before the real release.
  QVERIFY(closer.Boxes.isEmpty());
  QTest::simulateEvent(form_->Edit1, false, key, mods, QStringLiteral("\r"), false);
  // Positions count from 1: in "1.2.3" the second dot is the fourth character.
  QCOMPARE(closer.Texts(), QStringList{QStringLiteral("misplaced '.' at position 4")});
  QCOMPARE(form_->Edit1->text(), QStringLiteral("1.2.3"));
}

// Each row gives the report mode, the index in the list counted from 0, the text that the click
// puts into the box, and the answer.
void Form1Test::Examples_data() {
  QTest::addColumn<int>("mode");
  QTest::addColumn<int>("row");
  QTest::addColumn<QString>("input");
  QTest::addColumn<QString>("answer");
  const auto row = [](const char* name, int mode, int row, const char* input, const char* answer) {
    QTest::newRow(name) << mode << row << QString(input) << QString(answer);
  };
  // clang-format off
  row("two blanks kept in the box, merged by the reader", 0, 8, "2  3/32", "2.093750");
  row("decimal example in decimal mode", 0, 1, "0.125", "0.125000");
  row("17 decimal digits are kept", 0, 6, "0.023255813953488372", "0.023256");
  // The limit is the 100 that SpinEdit1 starts with, and 3/47 is 0.0638297872. This mode writes
  // two blanks after the whole number, the modes with fixed denominators one.
  row("limit fraction of a decimal", 1, 2, "3.063829787", "3  3/47");
  row("limit fraction of a separator-first decimal", 1, 4, ".1538461538", "2/13");
  // 3/32 is 1.5 sixteenths, halfway between two of them. It goes up to 2/16, which is written as
  // 1/8.
  row("sixteenths of a mixed number", 2, 8, "2  3/32", "2 1/8");
  // 27/64 is 13.5 of 32, which goes up to 14/32 and is reduced to 7/16.
  row("midpoint of 32nds goes up", 3, 9, "27/64", "7/16");
  // 37/16 is 2 and 20/64, reduced to 2 5/16.
  row("64ths of an improper fraction", 4, 13, "37/16", "2 5/16");
  // clang-format on
}

void Form1Test::Examples() {
  QFETCH(int, mode);
  QFETCH(int, row);
  QFETCH(QString, input);
  QFETCH(QString, answer);
  // The window starts in mode 0, and a click on the mode already chosen does nothing, so the row's
  // own click is left to do the first solve.
  if (mode != 0) ChooseMode(*form_, mode);
  ClickExample(*form_, row);
  QCOMPARE(form_->Edit1->text(), input);
  QCOMPARE(Answer(), answer);
  // A second click on the item already selected solves again.
  form_->Label2->setText(QString());
  // The label was emptied, so an answer can only come from a new solve, not from the first click.
  ClickExample(*form_, row);
  QCOMPARE(Answer(), answer);
}

// Moving the selection with the arrow keys must fill the box and solve just as a click does.
void Form1Test::ExamplesByKeyboard() {
  ClickExample(*form_, 0);
  QTest::keyClick(form_->ListBox1, Qt::Key_Down);
  QCOMPARE(form_->Edit1->text(), QStringLiteral("0.125"));
  QCOMPARE(Answer(), QStringLiteral("0.125000"));
  // The second column starts with the tenth example.
  QTest::keyClick(form_->ListBox1, Qt::Key_Right);
  // Right moves one column of nine on, from index 1 to index 10, and keeps the row.
  QCOMPARE(form_->Edit1->text(), QStringLiteral("1  5/8"));
  QCOMPARE(Answer(), QStringLiteral("1.625000"));
}

// The same input in each fraction mode: 0.142857 is 2.29 sixteenths, 4.57 of 32 and 9.14 of 64,
// which round to 2, 5 and 9.
void Form1Test::ReportModes_data() {
  QTest::addColumn<int>("mode");
  QTest::addColumn<int>("maxDenom");
  QTest::addColumn<QString>("answer");
  QTest::newRow("limit 100") << 1 << 100 << QString("1/7");
  QTest::newRow("sixteenths") << 2 << 16 << QString("1/8");
  QTest::newRow("32nds") << 3 << 32 << QString("5/32");
  QTest::newRow("64ths") << 4 << 64 << QString("9/64");
}

void Form1Test::ReportModes() {
  QFETCH(int, mode);
  QFETCH(int, maxDenom);
  QFETCH(QString, answer);
  ChooseMode(*form_, mode);
  QCOMPARE(Answer(), answer);
  // The limit comes from SpinEdit1; the other modes bring their own denominator.
  QCOMPARE(form_->Settings.MaxDenom, maxDenom);
  // True for the modes that round to a fixed denominator, false for the limit, where smaller
  // denominators may be used.
  QCOMPARE(form_->Settings.Multiples, mode != 1);
  QCOMPARE(form_->Settings.ShowDecimal, false);
  // Choosing a mode solves again by itself, with no key press or click on the button.
  ChooseMode(*form_, 0);
  QCOMPARE(Answer(), kStartAnswer);
}

void Form1Test::ReportModesByKeyboard() {
  form_->RadioGroup2->Item(0)->setFocus();
  QTRY_VERIFY(form_->RadioGroup2->Item(0)->hasFocus());
  const QStringList answers{"1/7", "1/8", "5/32", "9/64"};
  for (int i = 0; i < answers.size(); ++i) {
    // The focus moves along with the choice, so each press goes to the item chosen by the one
    // before.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(form_->RadioGroup2->ItemIndex(), i + 1);
    QCOMPARE(Answer(), answers[i]);
  }
}

void Form1Test::ClickOnTheChosenModeSolvesNothing() {
  // Each solve of this text shows one message box, so a solve started by the mode click would add
  // a second text to the list below.
  form_->Edit1->setText(QStringLiteral("1/0"));
  BoxCloser closer;
  ChooseMode(*form_, 0);
  QTest::mouseClick(form_->SolveBtn, Qt::LeftButton);  // the one solve, to prove the closer runs
  QCOMPARE(closer.Texts(), QStringList{QStringLiteral("Invalid fraction")});
}

// Each row types a text into SpinEdit1 (spin 1, the limit) or SpinEdit2 (spin 2, the places) and
// gives the answer while the box has the focus, then the text and the answer after Tab.
void Form1Test::SpinBoxes_data() {
  QTest::addColumn<int>("mode");
  QTest::addColumn<int>("spin");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("answer");
  QTest::addColumn<QString>("textOnLeaving");
  QTest::addColumn<QString>("answerOnLeaving");
  const auto row = [](const char* name, int mode, int spin, const char* typed, const char* answer,
                      const char* textOnLeaving, const char* answerOnLeaving) {
    QTest::newRow(name) << mode << spin << QString(typed) << QString(answer)
                        << QString(textOnLeaving) << QString(answerOnLeaving);
  };
  // The six digits of the input and twelve zeros: 18 places, the most that are shown.
  const char* const places18 = "0.142857000000000000";
  // The input itself over a million, unreduced: the answer when the limit is too low or too high
  // for a search.
  const char* const sixPlaces = "142857/1000000";
  // clang-format off
  row("25 places are capped at 18, then held to 18", 0, 2, "25", places18, "18", places18);
  // A text that is no whole number stays in the box on leaving, and only its reading is replaced.
  // The rows with a number outside the range have the text itself corrected.
  row("a lone minus reads as 0 places and stays", 0, 2, "-", "0", "-", "0");
  row("an empty box reads as 0 places", 0, 2, "", "0", "", "0");
  // The separator gets through the key filter, but "3.5" is no whole number. It reads as 0, not as
  // 3.
  row("a decimal separator reads as 0 places", 0, 2, "3.5", "0", "3.5", "0");
  // While typing, 1 is below the lowest limit and makes no search. Leaving raises it to 2, and
  // that change alone solves again.
  row("limit 1 keeps the six places, then rises to 2", 1, 1, "1", sixPlaces, "2", "1/2");
  row("an empty limit reads as 2", 1, 1, "", "1/2", "", "1/2");
  row("a lone minus as limit reads as 2", 1, 1, "-", "1/2", "-", "1/2");
  row("limit above the range falls to 1000000", 1, 1, "5000000", sixPlaces, "1000000", sixPlaces);
  // Each box feeds one mode only, so the answer must survive a change in the other box.
  row("places changed in a fraction mode change nothing", 1, 2, "3", "1/7", "3", "1/7");
  row("limit changed in decimal mode changes nothing", 0, 1, "7", "0.142857", "7", "0.142857");
  // clang-format on
}

void Form1Test::SpinBoxes() {
  QFETCH(int, mode);
  QFETCH(int, spin);
  QFETCH(QString, typed);
  QFETCH(QString, answer);
  QFETCH(QString, textOnLeaving);
  QFETCH(QString, answerOnLeaving);
  ChooseMode(*form_, mode);
  ondrel::window::TSpinEdit* box = spin == 1 ? form_->SpinEdit1 : form_->SpinEdit2;
  QTest::mouseClick(box, Qt::LeftButton);
  // The typing below goes to the box, and leaving it later means something only once it has had
  // the focus.
  QTRY_VERIFY(box->hasFocus());
  box->selectAll();
  // The box is emptied separately, so the rows that type nothing really test an empty box.
  QTest::keyClick(box, Qt::Key_Backspace);
  QTest::keyClicks(box, typed);
  // The range is not applied while typing, or a number could not pass through values outside it on
  // the way.
  QCOMPARE(box->text(), typed);
  // Read without waiting: the answer has to follow the last key at once.
  QCOMPARE(Answer(), answer);
  QTest::keyClick(box, Qt::Key_Tab);
  QTRY_VERIFY(!box->hasFocus());
  QCOMPARE(box->text(), textOnLeaving);
  QCOMPARE(Answer(), answerOnLeaving);
}

void Form1Test::SpinArrowsStepWithinTheRange() {
  ondrel::window::TSpinEdit* box = form_->SpinEdit2;
  QTest::mouseClick(box, Qt::LeftButton);
  QTRY_VERIFY(box->hasFocus());
  QTest::keyClick(box, Qt::Key_Up);
  QCOMPARE(box->text(), QStringLiteral("7"));
  // One more place adds a digit, a zero, since the input has only six.
  QCOMPARE(Answer(), QStringLiteral("0.1428570"));
  // The up arrow button, clicked where the style draws it.
  QStyleOptionSpinBox option;
  // The button has no widget of its own to click. The style is asked where it draws the arrow, so
  // the test does not depend on one style's measures.
  option.initFrom(box);
  option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxFrame;
  option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
  option.frame = true;
  const QRect up =
      box->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, box);
  QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, up.center());
  QCOMPARE(box->text(), QStringLiteral("8"));
  // Fifteen steps from 8 would reach 23; the box must stop at 18.
  for (int i = 0; i < 15; ++i) QTest::keyClick(box, Qt::Key_Up);
  QCOMPARE(box->text(), QStringLiteral("18"));
  box->selectAll();
  // Typing can put a number below the range into the box. A step down from -4 must then give the
  // minimum, 0, and not -5.
  QTest::keyClicks(box, "-4");
  QTest::keyClick(box, Qt::Key_Down);
  QCOMPARE(box->text(), QStringLiteral("0"));
  QTest::keyClicks(box, "x");  // neither a digit, a sign nor the separator
  QCOMPARE(box->text(), QStringLiteral("0"));
}

// Each row gives an input and the message boxes that follow, in order. Some errors show a box of
// their own and then the general one, others a single box, so the whole list is compared.
void Form1Test::ReaderMessages_data() {
  QTest::addColumn<QString>("input");
  QTest::addColumn<QStringList>("texts");
  const auto row = [](const char* name, const char* input, const QStringList& texts) {
    QTest::newRow(name) << QString(input) << texts;
  };
  const QString invalid = QStringLiteral("Invalid fraction");
  // clang-format off
  row("decimal and slash, alone", "1.5/2", {"Numbers cannot contain decimal and '/'"});
  row("misplaced dot, then invalid fraction", "1 2.5", {"misplaced '.' at position 4", invalid});
  // The two blanks before "at" belong to the message.
  row("misplaced space keeps its blank", "1 2 3", {"Misplaced space  at position 4", invalid});
  row("misplaced slash", "1/2/3", {"Misplaced '/' at position 4"});
  row("invalid fraction, alone", "1/0", {invalid});
  // clang-format on
}

void Form1Test::ReaderMessages() {
  QFETCH(QString, input);
  QFETCH(QStringList, texts);
  form_->Edit1->selectAll();
  // Typed and not set, so the inputs also pass the key filter. The first digit replaces the
  // selected text and its dot, which leaves room for the dot of a row's own.
  QTest::keyClicks(form_->Edit1, input);
  QCOMPARE(form_->Edit1->text(), input);
  BoxCloser closer;
  QTest::mouseClick(form_->SolveBtn, Qt::LeftButton);
  QCOMPARE(closer.Texts(), texts);
  for (const ondrel::window_test::Box& box : closer.Boxes) {
    QCOMPARE(box.Title, kTitle);
    QCOMPARE(box.Icon, QMessageBox::NoIcon);
    // The centre of a rectangle one pixel wide and high is its corner, so this checks the centre
    // of the box itself.
    QVERIFY(CentredOnScreen(QRect(box.Centre, QSize(1, 1))));
    // Ties the box to the form, so that the window system keeps it above that window.
    QCOMPARE(box.TransientParent, form_->windowHandle());
  }
  // A rejected input leaves both the earlier answer and the typed text for the user to correct.
  QCOMPARE(Answer(), kStartAnswer);
  QCOMPARE(form_->Edit1->text(), input);
}

void Form1Test::ErrorReportKeepsTheAnswer_data() {
  QTest::addColumn<int>("mode");
  QTest::addColumn<QString>("answer");
  QTest::newRow("decimal") << 0 << QString("0.142857");
  QTest::newRow("limit") << 1 << QString("1/7");
  QTest::newRow("sixteenths") << 2 << QString("1/8");
  QTest::newRow("32nds") << 3 << QString("5/32");
  QTest::newRow("64ths") << 4 << QString("9/64");
}

// An error raised while solving must reach the user as one box with the critical icon, which the
// reader's own messages do not have, and must leave the answer as it was.
void Form1Test::ErrorReportKeepsTheAnswer() {
  QFETCH(int, mode);
  QFETCH(QString, answer);
  // In mode 0 the answer from the start is the one to keep; in the others, choosing the mode has
  // just made it.
  if (mode != 0) ChooseMode(*form_, mode);
  // Each number fits into a signed 64-bit integer, which ends near 9.22e18, but the sum 1.8e19
  // does not.
  const QString input = QStringLiteral("9000000000000000000 9000000000000000000/1");
  form_->Edit1->setText(input);
  BoxCloser closer;
  QTest::keyClick(form_->Edit1, Qt::Key_Return);
  QCOMPARE(closer.Boxes.size(), 1);
  QCOMPARE(closer.Boxes[0].Text, QStringLiteral("Invalid floating point operation."));
  QCOMPARE(closer.Boxes[0].Title, kTitle);
  QCOMPARE(closer.Boxes[0].Icon, QMessageBox::Critical);
  QCOMPARE(closer.Boxes[0].TransientParent, form_->windowHandle());
  QCOMPARE(Answer(), answer);
  QCOMPARE(form_->Edit1->text(), input);
  // The program goes on.
  ClickExample(*form_, 7);
  QCOMPARE(form_->Edit1->text(), QStringLiteral("1/4"));
}

void Form1Test::ExampleClickWithNothingSelected() {
  ClickExample(*form_, 7);
  // A text that differs from example 7, so that later checks can tell whether a click filled the
  // box.
  form_->Edit1->setText(QStringLiteral("1/2"));
  BoxCloser closer;
  // Ctrl and a click on the chosen item keep it chosen: a single-selection list.
  ClickExample(*form_, 7, Qt::ControlModifier);
  QCOMPARE(form_->ListBox1->ItemIndex(), 7);
  QVERIFY(closer.Boxes.isEmpty());
  form_->Edit1->setText(QStringLiteral("1/2"));
  // No user action leaves the list without a selection; should the list still report a click
  // with none, the handler's index error reaches the error report.
  form_->ListBox1->clearSelection();
  // The signal is sent directly, since a click with the mouse would select an item first.
  emit form_->ListBox1->Click();
  QCOMPARE(form_->ListBox1->ItemIndex(), -1);
  // The closer has been watching since before the Ctrl click, so one box in all also means that
  // the click added none.
  QCOMPARE(closer.Boxes.size(), 1);
  // Its last character sorts before the full stop, so none is added.
  QCOMPARE(closer.Boxes[0].Text, QStringLiteral("List index out of bounds (-1)"));
  QCOMPARE(closer.Boxes[0].Icon, QMessageBox::Critical);
  // The handler failed before it touched the box or solved: the text is still "1/2" and the answer
  // that of 1/4.
  QCOMPARE(form_->Edit1->text(), QStringLiteral("1/2"));
  QCOMPARE(Answer(), QStringLiteral("0.250000"));
}

void Form1Test::ErrorWhileABoxIsOpenIsReported() {
  ClickExample(*form_, 7);
  form_->Edit1->setText(QStringLiteral("1/0"));
  QStringList inner;
  // The function given to the closer runs while the outer box is still open, which puts the second
  // error inside the first box's own event loop.
  BoxCloser closer([&] {
    // While the reader's box is open, a handler fails: its error has a box of its own.
    BoxCloser nested;
    form_->ListBox1->clearSelection();
    emit form_->ListBox1->Click();
    // Copied out, because the nested closer and its list are gone when this function returns.
    inner = nested.Texts();
  });
  QTest::mouseClick(form_->SolveBtn, Qt::LeftButton);
  // The inner box belongs to the nested closer alone and must not turn up in this list.
  QCOMPARE(closer.Texts(), QStringList{QStringLiteral("Invalid fraction")});
  QCOMPARE(inner, QStringList{QStringLiteral("List index out of bounds (-1)")});
  QCOMPARE(Answer(), QStringLiteral("0.250000"));
}

// Another window takes the activation and gives it back. The typed text must not be replaced by
// the starting one when that happens.
void Form1Test::ComingBackToTheWindowKeepsTheInput() {
  form_->Edit1->setText(QStringLiteral("1/4"));
  QWidget other;
  other.show();
  other.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&other));
  other.hide();
  form_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  QCOMPARE(form_->Edit1->text(), QStringLiteral("1/4"));
  // The new text was never solved, so an answer of 0.25 here would mean that the activation solved
  // it.
  QCOMPARE(Answer(), kStartAnswer);
}

void Form1Test::AttributionOpensTheHomePage() {
  // Both schemes are caught, so the click opens no browser whichever of them the address uses.
  QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "OpenUrl");
  QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "OpenUrl");
  // Puts a known text and answer in place, so the checks at the end can show that the click on the
  // label changed neither.
  ClickExample(*form_, 9);
  QTest::mouseClick(form_->StaticText1, Qt::LeftButton);
  // Removed before the first check: a failed QCOMPARE returns at once, and the handlers would then
  // stay on for later tests.
  QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
  QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
  QCOMPARE(openedUrls_.size(), 1);
  QVERIFY(openedUrls_[0].isValid());
  QCOMPARE(form_->StaticText1->cursor().shape(), Qt::PointingHandCursor);
  QCOMPARE(form_->Edit1->text(), QStringLiteral("27/64"));
  QCOMPARE(form_->ListBox1->count(), 14);
  QCOMPARE(Answer(), QStringLiteral("0.421875"));
}

// The window must read the system's separators again when it receives a locale change, and drop
// the ones it held.
void Form1Test::LocaleChangeRereadsTheSeparators() {
  const ondrel::window::answer::Separators system = ondrel::window::SystemSeparators();
  // The Arabic decimal and thousands separators serve as an outdated pair: a window that ignored
  // the event would still hold them.
  form_->SetLocaleSeparators({U'\u066B', U'\u066C'});
  QEvent change(QEvent::LocaleChange);
  // sendEvent delivers the event before it returns, so the result can be checked at once.
  QApplication::sendEvent(form_.get(), &change);
  QCOMPARE(form_->LocaleSeparators().Decimal, system.Decimal);
  QCOMPARE(form_->LocaleSeparators().Thousands, system.Thousands);
}

// A screen reader tells the controls apart by these names, so none may be empty and no two alike.
void Form1Test::EveryControlHasItsOwnAccessibleName() {
  const QList<QWidget*> controls{form_->Edit1,       form_->Label2,    form_->SolveBtn,
                                 form_->SpinEdit1,   form_->Label1,    form_->ListBox1,
                                 form_->Label3,      form_->Memo1,     form_->StaticText1,
                                 form_->RadioGroup2, form_->SpinEdit2, form_->StaticText2};
  QSet<QString> names;
  for (const QWidget* control : controls) {
    // Names the control in the failure message, which the loop alone would not show.
    QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
    names.insert(control->accessibleName());
  }
  // The set keeps equal names once, so two controls sharing one would make it smaller than the
  // list.
  QCOMPARE(names.size(), controls.size());
}

// Supplies a main that creates the QApplication before the tests run. The moc output is included
// below it because the class with Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(Form1Test)
#include "form1_test.moc"
