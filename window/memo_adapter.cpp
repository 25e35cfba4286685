/*
 * Feeds a memo's text and client size to the memo utilities and applies what they return.
 */
#include "ondrel/window/memo_adapter.h"

#include "ondrel/memoutils/reflow.h"

namespace ondrel::window {

void ReflowMemo(TMemo& memo) {
  memo.SetText(memoutils::ReflowText(memo.Text()));
  memo.setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

void SetMemoRect(TMemo& memo, std::int32_t left, std::int32_t top, std::int32_t right,
                 std::int32_t bottom) {
  const QSize client = memo.ClientSize();
  // The memo stores this rectangle as viewport margins, so its distances from the edges outlast a
  // resize.
  memo.SetFormattingRect(
      memoutils::MemoRectFor(client.width(), client.height(), left, top, right, bottom));
}

}  // namespace ondrel::window
