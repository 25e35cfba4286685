// Ondrel as it starts, every unit included, until its first answer is painted.
#include <QApplication>

#include "converter/window/form1.h"
#include "first_paint.h"
#include "program_units.h"

int main(int argc, char* argv[]) {
  const converter::ProgramUnits units;

  QApplication application(argc, argv);
  converter::TForm1 form;
  converter::Form1 = &form;
  const QuitOnFirstPaint quit(form.Label2, QStringLiteral("0.142857"));
  form.show();
  return application.exec();
}
