#include "ondrel/window/memo.h"

#include <QMargins>
#include <QString>
#include <QTextDocument>

namespace ondrel::window {

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
  // The margins around the text show the memo's own colour, not the window's.
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Base);
  // The formatting rectangle alone keeps the text from the edges: the document adds no margin
  // of its own on top of it.
  document()->setDocumentMargin(0);
}

std::string TMemo::Text() const {
  return toPlainText().replace(QChar(u'\n'), QStringLiteral("\r\n")).toStdString();
}

void TMemo::SetText(std::string_view crLfText) {
  QString text = QString::fromUtf8(crLfText.data(), static_cast<qsizetype>(crLfText.size()));
  setPlainText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

QSize TMemo::ClientSize() const {
  return contentsRect().size();
}

void TMemo::SetFormattingRect(const memoutils::MemoRect& rect) {
  const QSize client = ClientSize();
  setViewportMargins(rect.Left, rect.Top, client.width() - rect.Right,
                     client.height() - rect.Bottom);
}

memoutils::MemoRect TMemo::FormattingRect() const {
  const QSize client = ClientSize();
  const QMargins margins = viewportMargins();
  return {margins.left(), margins.top(), client.width() - margins.right(),
          client.height() - margins.bottom()};
}

}  // namespace ondrel::window
