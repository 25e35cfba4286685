#include "ondrel/window/locale_separators.h"

#include <QLocale>
#include <QString>

namespace ondrel::window {
namespace {

// A locale's separator is one character; a longer text gives its first.
char32_t FirstCharacter(const QString& text, char32_t fallback) {
  const QList<uint> codePoints = text.toUcs4();
  return codePoints.isEmpty() ? fallback : static_cast<char32_t>(codePoints.front());
}

}  // namespace

answer::Separators SystemSeparators() {
  const QLocale locale = QLocale::system();
  return {FirstCharacter(locale.decimalPoint(), U'.'),
          FirstCharacter(locale.groupSeparator(), U',')};
}

}  // namespace ondrel::window
