#include "ondrel/window/radio_group.h"

#include <QButtonGroup>
#include <QFocusEvent>
#include <QMargins>
#include <QRadioButton>

namespace ondrel::window {
namespace {

// The items lie in rows by the layout's own rule, on which the spin boxes beside items 0 and 1
// were placed: they share evenly, in whole pixels, the band below the caption's line (13 pixels
// of the layout's font and one more), indented a little from the group's other edges.
constexpr int kCaptionLine = 14;
constexpr int kItemIndent = 8;
constexpr QMargins kRowsMargins(kItemIndent, kCaptionLine, 2, 4);

}  // namespace

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), items_(new QButtonGroup(this)) {
  for (int i = 0; i < items.size(); ++i) {
    auto* item = new QRadioButton(items[i], this);
    item->setAccessibleName(items[i].trimmed());
    item->installEventFilter(this);
    items_->addButton(item, i);
  }
  connect(items_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
    if (checked) emit Click();
  });
  ArrangeItems();
}

std::int32_t TRadioGroup::ItemIndex() const {
  return items_->checkedId();
}

void TRadioGroup::SetItemIndex(std::int32_t index) {
  items_->button(index)->setChecked(true);
}

QRadioButton* TRadioGroup::Item(std::int32_t index) const {
  return static_cast<QRadioButton*>(items_->button(index));
}

std::int32_t TRadioGroup::ItemCount() const {
  return static_cast<std::int32_t>(items_->buttons().size());
}

void TRadioGroup::resizeEvent(QResizeEvent* event) {
  QGroupBox::resizeEvent(event);
  ArrangeItems();
}

// The group is one tab stop, its chosen item: the focus that Tab or Shift+Tab brings to another
// item moves on to the chosen one.
bool TRadioGroup::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    QAbstractButton* chosen = items_->checkedButton();
    if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && chosen != nullptr &&
        chosen != watched)
      chosen->setFocus(reason);
  }
  return QGroupBox::eventFilter(watched, event);
}

void TRadioGroup::ArrangeItems() {
  const QRect rows = rect().marginsRemoved(kRowsMargins);
  const int count = ItemCount();
  const int rowHeight = rows.height() / count;
  const int top = rows.top() + (rows.height() % count) / 2;
  for (int i = 0; i < count; ++i)
    items_->button(i)->setGeometry(rows.left(), top + i * rowHeight, rows.width(), rowHeight);
}

}  // namespace ondrel::window
