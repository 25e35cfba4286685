// The radio group: a captioned frame of radio items in one column, one of them chosen. Tab and
// Shift+Tab into the group land on the chosen item.
#pragma once

#include <QGroupBox>
#include <QStringList>
#include <cstdint>

class QButtonGroup;
class QRadioButton;

namespace ondrel::window {

class TRadioGroup : public QGroupBox {
  Q_OBJECT

 public:
  TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr);

  // The chosen item, numbered from 0; -1 when none is chosen.
  std::int32_t ItemIndex() const;
  // Chooses the item at `index`, which must name one.
  void SetItemIndex(std::int32_t index);
  QRadioButton* Item(std::int32_t index) const;
  std::int32_t ItemCount() const;

 signals:
  // The chosen item has changed, by mouse, keyboard or SetItemIndex.
  void Click();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ArrangeItems();

  QButtonGroup* items_;
};

}  // namespace ondrel::window
