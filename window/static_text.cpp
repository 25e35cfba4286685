/*
 * A label that emits Click when the left button is released within its bounds.
 */
#include "ondrel/window/static_text.h"

#include <QMouseEvent>

namespace ondrel::window {

TStaticText::TStaticText(const QString& text, QWidget* parent) : QLabel(text, parent) {
  // Markup in the text is shown literally.
  setTextFormat(Qt::PlainText);
}

void TStaticText::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    emit Click();
}

}  // namespace ondrel::window
