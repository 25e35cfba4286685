// Hands the keys of an input box to the window's handlers: each typed character to a filter that
// may replace or discard it, and each key release to a handler that may swallow it.
#pragma once

#include <QObject>
#include <functional>

class QLineEdit;

namespace converter {

class KeyFilter : public QObject {
 public:
  // Key is the typed character; set it to 0 to discard it, or to another character to type that.
  using KeyPress = std::function<void(char32_t& Key)>;
  // Key is the released Qt::Key; set it to 0 so that nothing else acts on the release.
  using KeyUp = std::function<void(int& Key)>;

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
