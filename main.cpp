// Starts Ondrel: the units' start-up steps, the application, the main window and its message
// loop; the shut-down steps run in reverse order as the objects go out of scope.
#include <QApplication>

#include "converter/window/form1.h"
#include "program_units.h"

int main(int argc, char* argv[]) {
  const converter::ProgramUnits units;

  QApplication application(argc, argv);
  converter::TForm1 form;
  converter::Form1 = &form;
  form.show();
  return application.exec();
}
