// The spin box: a whole number in a range, whose text may hold any number, a sign or a decimal
// separator while the user types, and which returns to its range when it loses the focus. It
// keeps the width it is given unless its widest value would not show whole there; then, on every
// change of its font or style, it grows to the right by the pixels that value needs.
#pragma once

#include <QAbstractSpinBox>
#include <cstdint>

namespace ondrel::window {

class TSpinEdit : public QAbstractSpinBox {
  Q_OBJECT

 public:
  TSpinEdit(std::int32_t minValue, std::int32_t maxValue, std::int32_t value,
            QWidget* parent = nullptr);

  // The whole number that the text holds, or the minimum when it holds none.
  std::int32_t Value() const;
  // Shows `value` held to the range.
  void SetValue(std::int64_t value);
  std::int32_t MinValue() const { return minValue_; }
  std::int32_t MaxValue() const { return maxValue_; }

  // The character, besides the digits and the signs, that typing may enter.
  void SetDecimalSeparator(char32_t separator) { decimalSeparator_ = separator; }

  void stepBy(int steps) override;
  QValidator::State validate(QString& input, int& pos) const override;
  bool event(QEvent* event) override;

 signals:
  // Every change of the text, typed or stepped.
  void Change();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  StepEnabled stepEnabled() const override;

 private:
  void FitWidestValue();

  std::int32_t minValue_;
  std::int32_t maxValue_;
  char32_t decimalSeparator_ = U'.';
  // The width given from outside, and the width this box last took itself.
  int givenWidth_ = 0;
  int fittedWidth_ = -1;
};

}  // namespace ondrel::window
