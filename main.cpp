// Starts Ondrel: the units' start-up steps, the application, the main window and its message
// loop; the shut-down steps run in reverse order as the objects go out of scope.
#include <QApplication>

#include "bigints/bigints_unit.h"
#include "converter/form1.h"
#include "converter/window_unit.h"
#include "maths/maths_unit.h"
#include "memoutils/memo_utils_unit.h"

int main(int argc, char* argv[]) {
  const memoutils::MemoUtilsUnit memoUtilsUnit;
  const bigints::BigIntsUnit bigIntsUnit;
  const maths::MathsUnit mathsUnit;
  const converter::WindowUnit windowUnit;

  QApplication application(argc, argv);
  converter::TForm1 form;
  converter::Form1 = &form;
  form.show();
  return application.exec();
}
