#include "converter/window/radio_group.h"

#include <QButtonGroup>
#include <QPainter>
#include <QRadioButton>
#include <QStyle>

namespace converter {
namespace {

// The items share the height below the caption line evenly, as the layout's positions assume.
constexpr int kCaptionHeight = 13;
constexpr int kItemLeft = 8;

}  // namespace

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), items_(new QButtonGroup(this)) {
  for (int i = 0; i < items.size(); ++i) {
    auto* item = new QRadioButton(items[i], this);
    item->setAccessibleName(items[i].trimmed());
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
  if (QAbstractButton* item = items_->button(index)) {
    item->setChecked(true);
    return;
  }
  // Unchecking the chosen item of an exclusive group needs the exclusion lifted for a moment.
  if (QAbstractButton* chosen = items_->checkedButton()) {
    items_->setExclusive(false);
    chosen->setChecked(false);
    items_->setExclusive(true);
  }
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

// The caption sits in the frame's top line, where the items' places leave room for it; styles
// that draw it above the frame would push the frame onto the first item.
void TRadioGroup::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QFontMetrics metrics = fontMetrics();
  const QRectF frame = QRectF(rect()).adjusted(0.5, metrics.height() / 2 + 0.5, -0.5, -0.5);
  painter.setPen(palette().color(QPalette::Window).darker(140));
  painter.drawRoundedRect(frame, 2, 2);
  const QRect caption(kItemLeft - 2, 0, metrics.horizontalAdvance(title()) + 4, metrics.height());
  painter.fillRect(caption, palette().window());
  style()->drawItemText(&painter, caption, Qt::AlignCenter, palette(), isEnabled(), title(),
                        QPalette::WindowText);
}

void TRadioGroup::ArrangeItems() {
  const int count = ItemCount();
  if (count == 0) return;
  const int room = height() - kCaptionHeight - 5;
  const int itemHeight = room / count;
  const int top = kCaptionHeight + 1 + (room % count) / 2;
  for (int i = 0; i < count; ++i)
    items_->button(i)->setGeometry(kItemLeft, top + i * itemHeight, width() - 10, itemHeight);
}

}  // namespace converter
