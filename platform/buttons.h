#pragma once
// Radio buttons and check boxes that react to a click anywhere in their
// rectangle, as the designed controls do, not only on the indicator and text
// that Qt draws; what is drawn stays the same.
#include <QCheckBox>
#include <QRadioButton>

namespace octaro::platform {

class TRadioButton : public QRadioButton {
  Q_OBJECT

 public:
  using QRadioButton::QRadioButton;

 protected:
  bool hitButton(const QPoint& position) const override { return rect().contains(position); }
};

class TCheckBox : public QCheckBox {
  Q_OBJECT

 public:
  using QCheckBox::QCheckBox;

 protected:
  bool hitButton(const QPoint& position) const override { return rect().contains(position); }
};

}  // namespace octaro::platform
