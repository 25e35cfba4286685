// Ondrel as it starts, every unit included, until its first answer is painted.
#include <QApplication>

#include "first_paint.h"
#include "ondrel/program_units.h"
#include "ondrel/window/form1.h"

int main(int argc, char* argv[]) {
  const ondrel::programs::ProgramUnits units;

  QApplication application(argc, argv);
  ondrel::window::TForm1 form;
  ondrel::window::Form1 = &form;
  const QuitOnFirstPaint quit(form.Label2, QStringLiteral("0.142857"));
  form.show();
  return application.exec();
}
