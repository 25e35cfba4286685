// What the window's GUI tests share: Qt's warnings fail them, message boxes are closed as a user
// closes them, and report modes and examples are chosen with the mouse.
#pragma once

#include <QApplication>
#include <QListWidgetItem>
#include <QMessageBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <functional>

#include "ondrel/window/form1.h"
#include "ondrel/window/list_box.h"
#include "ondrel/window/radio_group.h"

namespace ondrel::window_test {

// Every Qt warning fails the running test, except the offscreen platform's notes on what it
// cannot do ("This plugin does not support propagateSizeHints()"). Qt Test forgets this after
// each test row, so it is called from init().
inline void FailOnQtWarnings() {
  QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!This plugin does not support )")));
}

// A message box as it stood when it was closed.
struct Box {
  QString Title;
  QString Text;
  QMessageBox::Icon Icon;
  QPoint Centre;
  QWindow* TransientParent;  // the window a compositor keeps the box over
};

// Closes every message box that opens, by a click on its OK button, and remembers it.
// `whileOpen` runs once, in the first box, before it is closed; a box it opens needs a closer of
// its own, since a timer does not fire again inside its own handler.
class BoxCloser : public QObject {
 public:
  explicit BoxCloser(std::function<void()> whileOpen = {}) {
    connect(&timer_, &QTimer::timeout, this, [this, whileOpen] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || !box->isVisible()) return;
      Boxes.push_back({box->windowTitle(), box->text(), box->icon(), box->frameGeometry().center(),
                       box->windowHandle()->transientParent()});
      if (Boxes.size() == 1 && whileOpen) whileOpen();
      QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    timer_.start(5);
  }

  QStringList Texts() const {
    QStringList texts;
    for (const Box& box : Boxes) texts << box.Text;
    return texts;
  }

  QList<Box> Boxes;

 private:
  QTimer timer_;
};

// Clicks report item `item` on its round button.
inline void ChooseMode(window::TForm1& form, int item) {
  QRadioButton* button = form.RadioGroup2->Item(item);
  QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(8, button->height() / 2));
  QTRY_COMPARE(form.RadioGroup2->ItemIndex(), item);
}

inline void ClickExample(window::TForm1& form, int row,
                         Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  const QListWidgetItem* item = form.ListBox1->item(row);
  QTest::mouseClick(form.ListBox1->viewport(), Qt::LeftButton, modifiers,
                    form.ListBox1->visualItemRect(item).center());
}

}  // namespace ondrel::window_test
