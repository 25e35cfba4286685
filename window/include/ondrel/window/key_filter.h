// Hands the keys of an input box to the window's handlers: each typed character, and each
// character that an input method commits, to a filter that may replace or discard it; and the
// release of each key whose press the box received to a handler that may swallow it. The box's
// context menu names no shortcut, since the filter discards Ctrl with a letter.
#pragma once

#include <QObject>
#include <QSet>
#include <functional>

class QInputMethodEvent;
class QLineEdit;

namespace ondrel::window {

class KeyFilter : public QObject {
 public:
  // Given the typed character; sets it to 0 to discard it, or to another character to type that.
  using KeyPress = std::function<void(char32_t& key)>;
  // Given the released Qt::Key; sets it to 0 so that nothing else acts on the release.
  using KeyUp = std::function<void(int& key)>;

  // Installs itself on `edit`, which becomes its parent.
  KeyFilter(QLineEdit* edit, KeyPress keyPress, KeyUp keyUp);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool TypedText(const QString& text);
  void InsertFiltered(const QString& text);
  bool InputMethod(const QInputMethodEvent& event);

  QLineEdit* edit_;
  KeyPress keyPress_;
  KeyUp keyUp_;
  // The keys pressed while the box had the focus and not yet released. A release without its
  // press here belongs to a key pressed elsewhere: the Enter that closed a message box comes up
  // after the focus has come back to the box, and must not solve (and open the box) again.
  QSet<int> pressed_;
  bool forwarding_ = false;
};

}  // namespace ondrel::window
