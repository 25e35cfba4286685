// The yardstick for Ondrel's start: a bare Qt window with the same twelve controls in the same
// places and fonts, with no units, no handlers and no custom controls, until its first paint.
#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "first_paint.h"

namespace {

// The window's fonts: the same family, fallback and pixel sizes, so that both windows ask
// fontconfig and FreeType for the same faces.
QFont Font(int pixelSize, bool bold = false, bool underline = false) {
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelSize);
  if (QFontInfo(font).family().compare(font.family(), Qt::CaseInsensitive) != 0)
    font.setStretch(80);
  font.setBold(bold);
  font.setUnderline(underline);
  return font;
}

template <typename Control>
Control* Place(Control* control, int left, int top, int width, int height) {
  control->setGeometry(left, top, width, height);
  return control;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QWidget window;
  window.resize(792, 522);
  window.setFont(Font(11));

  auto* answer = Place(new QLabel(QStringLiteral("0.142857"), &window), 392, 448, 170, 20);
  answer->setFont(Font(16, true));
  Place(new QLabel(QStringLiteral("Input decimal or fractional value"), &window), 384, 16, 150, 13);
  Place(new QLabel(QStringLiteral("Click to try these"), &window), 384, 64, 78, 13);
  auto* group =
      Place(new QGroupBox(QStringLiteral("Report input as"), &window), 384, 240, 345, 145);
  auto* column = new QVBoxLayout(group);
  for (const char* item : {"Decimal -  up to ", "Fraction (denominator up to specified max)",
                           "Fraction (multiples of 1/16)", "Fraction (multiples of 1/32)",
                           "Fraction (multiples of 1/64)"}) {
    column->addWidget(new QRadioButton(QString::fromLatin1(item), group));
  }
  Place(new QLineEdit(QStringLiteral("0.142857"), &window), 384, 32, 177, 21);
  Place(new QPushButton(QStringLiteral("Solve it"), &window), 384, 400, 75, 25);
  auto* limit = Place(new QSpinBox(&window), 616, 280, 57, 22);
  limit->setRange(2, 1000000);
  auto* examples = Place(new QListWidget(&window), 384, 88, 369, 121);
  for (int i = 0; i < 14; ++i) examples->addItem(QString::number(i));
  auto* help = Place(new QPlainTextEdit(&window), 16, 16, 329, 441);
  help->setFont(Font(16));
  help->setPlainText(QStringLiteral("Help text of about a thousand characters. ").repeated(24));
  Place(new QLabel(QStringLiteral("Home page"), &window), 0, 502, 792, 20)
      ->setFont(Font(13, false, true));
  auto* places = Place(new QSpinBox(&window), 488, 257, 49, 22);
  places->setRange(0, 18);
  Place(new QLabel(QStringLiteral("decimal digits  (<=18)"), &window), 544, 260, 103, 17);

  const QuitOnFirstPaint quit(answer, QStringLiteral("0.142857"));
  window.show();
  return application.exec();
}
