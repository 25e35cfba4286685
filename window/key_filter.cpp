#include "ondrel/window/key_filter.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <utility>

namespace ondrel::window {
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
  // The box's own context menu names Ctrl+Z, Ctrl+X, Ctrl+C, Ctrl+V and Ctrl+A, which type control
  // characters here and so are discarded: the same menu, without them.
  edit->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(edit, &QWidget::customContextMenuRequested, this, [edit](const QPoint& at) {
    QMenu* menu = edit->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction* action : menu->actions()) {
      action->setText(action->text().section(u'\t', 0, 0));
      action->setShortcut(QKeySequence());
    }
    menu->popup(edit->mapToGlobal(at));
  });
}

// Installed on the input box alone, so every event here is the box's.
bool KeyFilter::eventFilter(QObject*, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      const auto* key = static_cast<QKeyEvent*>(event);
      pressed_.insert(key->key());
      return TypesCharacter(*key) && TypedText(key->text());
    }
    case QEvent::KeyRelease: {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (key->isAutoRepeat() || !pressed_.remove(key->key())) return false;
      int code = key->key();
      keyUp_(code);
      return code == 0;
    }
    case QEvent::FocusOut:
      pressed_.clear();
      return false;
    case QEvent::InputMethod:
      return !forwarding_ && InputMethod(*static_cast<QInputMethodEvent*>(event));
    default:
      return false;
  }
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
  InsertFiltered(text);
  return true;
}

void KeyFilter::InsertFiltered(const QString& text) {
  for (const uint character : text.toUcs4()) {
    char32_t key = character;
    keyPress_(key);
    if (key != 0) edit_->insert(QString::fromUcs4(&key, 1));
  }
}

// Text that an input method commits (a compose sequence, a word from an IME) is typed text too:
// the box gets the rest of the event as it came, and the committed characters one by one
// through the filter. True when the event is used up here.
bool KeyFilter::InputMethod(const QInputMethodEvent& event) {
  if (event.commitString().isEmpty()) return false;
  if (!event.preeditString().isEmpty() || event.replacementLength() != 0 ||
      !event.attributes().isEmpty()) {
    QInputMethodEvent rest(event.preeditString(), event.attributes());
    rest.setCommitString(QString(), event.replacementStart(), event.replacementLength());
    forwarding_ = true;
    QCoreApplication::sendEvent(edit_, &rest);
    forwarding_ = false;
  }
  InsertFiltered(event.commitString());
  return true;
}

}  // namespace ondrel::window
