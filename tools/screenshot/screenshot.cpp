// Saves pictures of the real main window into a folder: as it starts, and after a fraction solve
// of an example. Run on any Qt platform, the offscreen one included.
#include <QApplication>
#include <QDir>
#include <QRadioButton>
#include <QTimer>
#include <cstdio>

#include "converter/window/form1.h"
#include "converter/window/list_box.h"
#include "converter/window/radio_group.h"
#include "program_units.h"

namespace {

bool Save(QWidget& window, const QDir& folder, const QString& name) {
  const QString path = folder.filePath(name);
  if (window.grab().save(path, "PNG")) {
    std::printf("%s\n", qPrintable(path));
    return true;
  }
  std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
  return false;
}

}  // namespace

int main(int argc, char* argv[]) {
  const converter::ProgramUnits units;

  QApplication application(argc, argv);
  const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
  converter::TForm1 form;
  converter::Form1 = &form;
  form.show();
  QTimer::singleShot(0, &form, [&] {
    bool saved = Save(form, folder, QStringLiteral("screenshot-start.png"));
    // "Fraction (denominator up to specified max)", then the example 3.063829787.
    form.RadioGroup2->Item(1)->click();
    form.ListBox1->setCurrentRow(2);
    form.ListBox1Click(form.ListBox1);
    saved = Save(form, folder, QStringLiteral("screenshot-fraction.png")) && saved;
    application.exit(saved ? 0 : 1);
  });
  return application.exec();
}
