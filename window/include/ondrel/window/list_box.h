// The list box: a single-selection list of texts in columns that reports every click on an item
// and every change of the selected item by the mouse or the keyboard. Once an item is chosen, one
// item stays chosen: a Ctrl+click or Ctrl+Space on it, or a click beside the items, keeps it.
#pragma once

#include <QListWidget>
#include <cstdint>
#include <string>

namespace ondrel::window {

class TListBox : public QListWidget {
  Q_OBJECT

 public:
  TListBox(int columns, int itemHeight, QWidget* parent = nullptr);

  // The text of the item at `index`, UTF-8; throws std::out_of_range with "List index out of
  // bounds (index)" for an index that names no item.
  std::string ItemText(std::int32_t index) const;
  // -1 when no item is selected.
  std::int32_t ItemIndex() const;

 signals:
  void Click();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event) const override;

 private:
  int columns_;
  int itemHeight_;
  // The item chosen when the mouse button went down, and whether its release made a click.
  std::int32_t indexAtPress_ = -1;
  bool clicked_ = false;
};

}  // namespace ondrel::window
