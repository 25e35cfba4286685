// The window under the inputs most likely to hang it: every value a spin box can hold while the
// user types, in every report mode, and a pasted megabyte.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>
#include <map>

#include "ondrel/test_support/window_test.h"
#include "ondrel/window/form1.h"
#include "ondrel/window/spin_edit.h"

namespace {

using ondrel::window::TForm1;
using ondrel::window::TSpinEdit;
using ondrel::window_test::BoxCloser;
using ondrel::window_test::ChooseMode;

// The answers to the starting input 0.142857 with each report item's own settings.
const QStringList kModeNames = {"decimal", "limit", "sixteenths", "32nds", "64ths"};
const QStringList kStartAnswers = {"0.142857", "1/7", "1/8", "5/32", "9/64"};

// Every text a spin box can hold while typing that the tests try: the signed 32-bit ends, the
// values around its minimum, nothing, and a lone sign.
const QStringList kTypedTexts = {"2147483647", "-2147483648", "0", "1", "2", "", "-"};

// A typed text's answer while typing and after leaving the box, which holds it to its range.
struct Answers {
  QString Typed, Left;
};

// SpinEdit2 with the decimal item: the places, capped at 18, a negative count written as none.
const std::map<QString, Answers> kPlaces = {
    {"2147483647", {"0.142857000000000000", "0.142857000000000000"}},
    {"-2147483648", {"0", "0"}},
    {"0", {"0", "0"}},
    {"1", {"0.1", "0.1"}},
    {"2", {"0.14", "0.14"}},
    {"", {"0", "0"}},
    {"-", {"0", "0"}},
};

// SpinEdit1 with the limit item: a limit below 2 or above the eight-digit denominator makes no
// search; no number at all counts as the minimum 2.
const std::map<QString, Answers> kLimits = {
    {"2147483647", {"142857/1000000", "142857/1000000"}},
    {"-2147483648", {"142857/1000000", "1/2"}},
    {"0", {"142857/1000000", "1/2"}},
    {"1", {"142857/1000000", "1/2"}},
    {"2", {"1/2", "1/2"}},
    {"", {"1/2", "1/2"}},
    {"-", {"1/2", "1/2"}},
};

void ShowWindow(TForm1& form) {
  form.SetLocaleSeparators({U'.', U','});
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  QTRY_COMPARE(form.Label2->text(), QString("0.142857"));
}

// Replaces the whole text of a box by typing, as a user would.
void TypeOver(QWidget* box, const QString& text) {
  // The offscreen platform does not give the window back its activation when a box closes.
  box->window()->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(box->window()));
  box->setFocus(Qt::MouseFocusReason);
  QTRY_VERIFY(box->hasFocus());
  // Home, then Shift+End: Qt Test gives Ctrl+A the text "a", which the key filters rightly drop.
  QTest::keyClick(box, Qt::Key_Home);
  QTest::keyClick(box, Qt::Key_End, Qt::ShiftModifier);
  QTest::keyClick(box, Qt::Key_Delete);
  QTest::keyClicks(box, text);
}

}  // namespace

class ExtremesTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { ondrel::window_test::FailOnQtWarnings(); }
  void TypedSpinValues_data();
  void TypedSpinValues();
  void PastedMegabyte_data();
  void PastedMegabyte();
};

void ExtremesTest::TypedSpinValues_data() {
  QTest::addColumn<int>("mode");
  QTest::addColumn<bool>("denominatorBox");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("whileTyping");
  QTest::addColumn<QString>("afterLeaving");
  for (int mode = 0; mode < kModeNames.size(); ++mode) {
    for (const bool denominatorBox : {true, false}) {
      for (const QString& typed : kTypedTexts) {
        // Only the box that belongs to the chosen item changes the answer.
        Answers answers{kStartAnswers[mode], kStartAnswers[mode]};
        if (mode == 0 && !denominatorBox) answers = kPlaces.at(typed);
        if (mode == 1 && denominatorBox) answers = kLimits.at(typed);
        const QString row =
            QString("%1, %2 holds \"%3\"")
                .arg(kModeNames[mode], denominatorBox ? "SpinEdit1" : "SpinEdit2", typed);
        QTest::newRow(row.toUtf8())
            << mode << denominatorBox << typed << answers.Typed << answers.Left;
      }
    }
  }
}

void ExtremesTest::TypedSpinValues() {
  QFETCH(int, mode);
  QFETCH(bool, denominatorBox);
  QFETCH(QString, typed);
  QFETCH(QString, whileTyping);
  QFETCH(QString, afterLeaving);
  BoxCloser closer;
  TForm1 form;
  ShowWindow(form);
  ChooseMode(form, mode);
  QTRY_COMPARE(form.Label2->text(), kStartAnswers[mode]);
  TSpinEdit* box = denominatorBox ? form.SpinEdit1 : form.SpinEdit2;

  TypeOver(box, typed);
  QTRY_COMPARE(form.Label2->text(), whileTyping);

  QTest::keyClick(box, Qt::Key_Tab);
  QTRY_VERIFY(!box->hasFocus());
  QTRY_COMPARE(form.Label2->text(), afterLeaving);
  QVERIFY(box->Value() >= box->MinValue() && box->Value() <= box->MaxValue());
  QCOMPARE(closer.Texts(), QStringList());
}

void ExtremesTest::PastedMegabyte_data() {
  QTest::addColumn<QString>("pasted");
  QTest::addColumn<QString>("answer");
  QTest::addColumn<QStringList>("messages");
  const QString blanks(1 << 20, u' ');
  const auto row = [](const char* name, const QString& pasted, const char* answer,
                      const QStringList& messages) {
    QTest::newRow(name) << pasted << QString(answer) << messages;
  };
  const QString slash = QStringLiteral("Misplaced '/' at position 6");
  // clang-format off
  row("a mixed number around a megabyte of blanks", "1" + blanks + "2/3", "1.666667", {});
  row("a second slash after a megabyte of blanks", "1" + blanks + "2/3/4", "0.142857", {slash});
  // clang-format on
}

void ExtremesTest::PastedMegabyte() {
  QFETCH(QString, pasted);
  QFETCH(QString, answer);
  QFETCH(QStringList, messages);
  BoxCloser closer;
  TForm1 form;
  ShowWindow(form);

  QGuiApplication::clipboard()->setText(pasted);
  TypeOver(form.Edit1, "");
  QTest::keyClick(form.Edit1, Qt::Key_Insert, Qt::ShiftModifier);
  QCOMPARE(form.Edit1->text().size(), pasted.size());
  QTest::keyClick(form.Edit1, Qt::Key_Return);
  QTRY_COMPARE(closer.Texts(), messages);
  QTRY_COMPARE(form.Label2->text(), answer);

  // Still answering: a new input and a new report mode each show at once.
  TypeOver(form.Edit1, "1/4");
  QTest::keyClick(form.Edit1, Qt::Key_Return);
  QTRY_COMPARE(form.Label2->text(), QString("0.250000"));
  ChooseMode(form, 2);
  QTRY_COMPARE(form.Label2->text(), QString("1/4"));
}

QTEST_MAIN(ExtremesTest)
#include "extremes_test.moc"
