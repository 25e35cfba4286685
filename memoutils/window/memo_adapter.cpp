/*
 * Applies the reflow and margin calculations to a live memo widget.
 */
#include "memoutils/window/memo_adapter.h"

#include "memoutils/reflow.h"

namespace memoutils {

void ReflowMemo(TMemo& memo) {
  memo.SetText(ReflowText(memo.Text()));
  // Joined paragraphs are now long single lines, so they wrap at the widget's width.
  memo.setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

void SetMemoRect(TMemo& memo, std::int32_t left, std::int32_t top, std::int32_t right,
                 std::int32_t bottom) {
  const QSize client = memo.ClientSize();
  memo.SetFormattingRect(MemoRectFor(client.width(), client.height(), left, top, right, bottom));
}

}  // namespace memoutils
