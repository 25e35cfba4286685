// Ends the application the moment a widget has been painted for the first time with a wanted
// text, so that a process's whole CPU time measures its way to its first answer on screen.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QObject>

class QuitOnFirstPaint : public QObject {
 public:
  QuitOnFirstPaint(QLabel* label, QString text) : label_(label), text_(std::move(text)) {
    label_->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == label_ && event->type() == QEvent::Paint && label_->text() == text_) {
      // The paint itself runs after this filter; the loop ends once it has.
      QCoreApplication::exit(0);
    }
    return false;
  }

 private:
  QLabel* label_;
  QString text_;
};
