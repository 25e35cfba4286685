// The window on a German desktop: started with LC_ALL=de_DE.UTF-8, it takes the locale's decimal
// comma for its start value, its examples, the answers it writes and the separator key, with
// nothing set by the test itself. Qt brings its own locale data, so the system needs no German
// locale installed for this.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidgetItem>
#include <QtTest>
#include <memory>

#include "ondrel/test_support/window_test.h"
#include "ondrel/window/form1.h"
#include "ondrel/window/list_box.h"
#include "ondrel/window/locale_separators.h"

using ondrel::window::TForm1;

class GermanLocaleTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void SeparatorsAreTheLocales();
  void StartsWithTheDecimalComma();
  void DotKeyTypesTheComma();

 private:
  std::unique_ptr<TForm1> form_;
};

void GermanLocaleTest::init() {
  ondrel::window_test::FailOnQtWarnings();
  form_ = std::make_unique<TForm1>();
  ondrel::window::Form1 = form_.get();
  form_->show();
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void GermanLocaleTest::cleanup() {
  form_.reset();
}

void GermanLocaleTest::SeparatorsAreTheLocales() {
  QCOMPARE(QLocale::system().name(), QStringLiteral("de_DE"));
  const ondrel::window::answer::Separators separators = ondrel::window::SystemSeparators();
  QCOMPARE(separators.Decimal, U',');
  QCOMPARE(separators.Thousands, U'.');
  QCOMPARE(form_->LocaleSeparators().Decimal, U',');
}

void GermanLocaleTest::StartsWithTheDecimalComma() {
  QCOMPARE(form_->Edit1->text(), QStringLiteral("  0,142857"));
  QCOMPARE(form_->Label2->text(), QStringLiteral("0,142857"));
  QCOMPARE(form_->ListBox1->item(0)->text(), QStringLiteral("1,25"));
  QCOMPARE(form_->ListBox1->item(4)->text(), QStringLiteral(",1538461538"));
  QCOMPARE(form_->ListBox1->item(7)->text(), QStringLiteral("1/4"));
}

void GermanLocaleTest::DotKeyTypesTheComma() {
  form_->Edit1->selectAll();
  QTest::keyClicks(form_->Edit1, QStringLiteral("2.5"));
  QCOMPARE(form_->Edit1->text(), QStringLiteral("2,5"));
  QTest::keyClick(form_->Edit1, Qt::Key_Return);
  QCOMPARE(form_->Label2->text(), QStringLiteral("2,500000"));
}

QTEST_MAIN(GermanLocaleTest)
#include "german_locale_test.moc"
