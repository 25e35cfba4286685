// The main window: the help text, the input box, the examples, the report options and the answer.
#pragma once

#include <QWidget>

#include "ondrel/window/answer/separators.h"
#include "ondrel/window/answer/solve.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ondrel::window {
class TMemo;
}

namespace ondrel::window {

class TListBox;
class TRadioGroup;
class TSpinEdit;
class TStaticText;

// Names across the window: the layout's own for controls, settings and handlers; PascalCase for
// other calls and public fields; camelCase with a trailing underscore for private members;
// kPascalCase for constants.
class TForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // The controls, owned by the window.
  QLineEdit* Edit1;
  QLabel* Label2;
  QPushButton* SolveBtn;
  TSpinEdit* SpinEdit1;
  QLabel* Label1;
  TListBox* ListBox1;
  QLabel* Label3;
  window::TMemo* Memo1;
  TStaticText* StaticText1;
  TRadioGroup* RadioGroup2;
  TSpinEdit* SpinEdit2;
  TStaticText* StaticText2;

  // The report settings: written only by RadioGroup2Click, read only by SolveBtnClick.
  answer::ReportSettings Settings;

  // The handlers. An error that escapes one ends it and is shown in the error report.
  void SolveBtnClick(QObject* Sender);
  void ListBox1Click(QObject* Sender);
  void FormActivate(QObject* Sender);
  void StaticText1Click(QObject* Sender);
  void Edit1KeyPress(QObject* Sender, char32_t& Key);
  void RadioGroup2Click(QObject* Sender);
  void Edit1KeyUp(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);

  // The locale's separators as the handlers use them; read from the system at start and on
  // every change of the system's locale.
  const answer::Separators& LocaleSeparators() const { return separators_; }
  void SetLocaleSeparators(const answer::Separators& separators);

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void CreateControls();
  void ConnectEvents();
  void ApplyColours();

  answer::Separators separators_;
  bool shown_ = false;
};

// The one main window; set while it exists.
extern TForm1* Form1;

}  // namespace ondrel::window
