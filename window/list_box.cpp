#include "ondrel/window/list_box.h"

#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <stdexcept>

namespace ondrel::window {

TListBox::TListBox(int columns, int itemHeight, QWidget* parent)
    : QListWidget(parent), columns_(columns), itemHeight_(itemHeight) {
  // Items run down the first column, then the next.
  setFlow(QListView::TopToBottom);
  setWrapping(true);
  setResizeMode(QListView::Adjust);
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // A scroll bar that might appear would take a row from every column; the examples fit.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  connect(this, &QListWidget::itemClicked, this, [this] {
    clicked_ = true;
    emit Click();
  });
}

std::string TListBox::ItemText(std::int32_t index) const {
  const QListWidgetItem* found = index >= 0 ? item(index) : nullptr;
  if (found == nullptr)
    throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
  return found->text().toStdString();
}

std::int32_t TListBox::ItemIndex() const {
  const QList<QListWidgetItem*> selected = selectedItems();
  return selected.isEmpty() ? -1 : row(selected.front());
}

void TListBox::keyPressEvent(QKeyEvent* event) {
  const int before = ItemIndex();
  QListWidget::keyPressEvent(event);
  if (ItemIndex() != before) emit Click();
}

void TListBox::mousePressEvent(QMouseEvent* event) {
  indexAtPress_ = ItemIndex();
  QListWidget::mousePressEvent(event);
}

// Pressed on one item and released on another, the selection has followed the mouse: that
// change runs the click handler too, as a plain click on the new item would.
void TListBox::mouseReleaseEvent(QMouseEvent* event) {
  clicked_ = false;
  QListWidget::mouseReleaseEvent(event);
  if (!clicked_ && event->button() == Qt::LeftButton && ItemIndex() >= 0 &&
      ItemIndex() != indexAtPress_)
    emit Click();
}

QItemSelectionModel::SelectionFlags TListBox::selectionCommand(const QModelIndex& index,
                                                               const QEvent* event) const {
  const QItemSelectionModel::SelectionFlags command = QListWidget::selectionCommand(index, event);
  if (!index.isValid()) return QItemSelectionModel::NoUpdate;
  if (command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle)) {
    if (selectionModel()->isSelected(index)) return QItemSelectionModel::NoUpdate;
    return QItemSelectionModel::ClearAndSelect;
  }
  return command;
}

void TListBox::resizeEvent(QResizeEvent* event) {
  QListWidget::resizeEvent(event);
  setGridSize(QSize(viewport()->width() / columns_, itemHeight_));
}

}  // namespace ondrel::window
