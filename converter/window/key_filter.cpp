#include "converter/window/key_filter.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <utility>

namespace converter {
namespace {

// Delete reports the character DEL, yet it types nothing: like the arrows it only edits. Tab
// moves the focus on before any box sees it as a character.
bool TypesCharacter(const QKeyEvent& key) {
  if (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) return false;
  return !key.text().isEmpty() && key.text() != QChar(0x7F);
}

}  // namespace

KeyFilter::KeyFilter(QLineEdit* edit, KeyPress keyPress, KeyUp keyUp)
    : QObject(edit), edit_(edit), keyPress_(std::move(keyPress)), keyUp_(std::move(keyUp)) {
  edit->installEventFilter(this);
}

// Installed on the input box alone, so every event here is the box's.
bool KeyFilter::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    return TypesCharacter(*key) && TypedText(key->text());
  }
  if (event->type() == QEvent::KeyRelease) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->isAutoRepeat()) return false;
    int code = key->key();
    keyUp_(code);
    return code == 0;
  }
  return false;
}

// True when the key press is used up here, false when the box is to take it as it came.
bool KeyFilter::TypedText(const QString& text) {
  const QList<uint> typed = text.toUcs4();
  if (typed.size() == 1) {
    char32_t key = typed.front();
    keyPress_(key);
    if (key == typed.front()) return false;
    if (key != 0) edit_->insert(QString::fromUcs4(&key, 1));
    return true;
  }
  // A key that types several characters at once: each is judged as if typed on its own.
  for (const uint character : typed) {
    char32_t key = character;
    keyPress_(key);
    if (key != 0) edit_->insert(QString::fromUcs4(&key, 1));
  }
  return true;
}

}  // namespace converter
