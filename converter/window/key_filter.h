// Hands the keys of an input box to the window's handlers: each typed character to a filter that
// may replace or discard it, and each key release to a handler that may swallow it.
#pragma once

#include <QObject>
#include <functional>

class QLineEdit;

namespace converter {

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

  QLineEdit* edit_;
  KeyPress keyPress_;
  KeyUp keyUp_;
};

}  // namespace converter
