// The memo control: a plain multi-line text box whose text lines are CR LF separated and whose
// text can be kept inside a formatting rectangle.
#pragma once

#include <QPlainTextEdit>
#include <QSize>
#include <string>
#include <string_view>

#include "ondrel/memoutils/memo_rect.h"

namespace ondrel::window {

class TMemo : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit TMemo(QWidget* parent = nullptr);

  // The whole text as UTF-8, its lines separated by CR LF.
  std::string Text() const;
  void SetText(std::string_view crLfText);

  // The area inside the border, in which the formatting rectangle lies.
  QSize ClientSize() const;
  // Lays the text out inside `rect`, given in client coordinates.
  void SetFormattingRect(const memoutils::MemoRect& rect);
  memoutils::MemoRect FormattingRect() const;
};

}  // namespace ondrel::window
