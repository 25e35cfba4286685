// The static text: a line of text that reports a click on it.
#pragma once

#include <QLabel>

namespace ondrel::window {

class TStaticText : public QLabel {
  Q_OBJECT

 public:
  explicit TStaticText(const QString& text, QWidget* parent = nullptr);

 signals:
  void Click();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace ondrel::window
