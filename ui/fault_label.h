#pragma once
// A fault's sentence at its field: in the fault colour, word-wrapped in the
// width its layout gives it, over room for kLines lines that it always
// keeps, so that the dialog does not change its size as faults come and go.
// A word wider than a line is shortened in its middle, and a sentence longer
// than kLines lines ends its last line with an ellipsis; Fault() is the
// sentence whole, for a screen reader.
#include <QLabel>
#include <QString>

#include "platform/color.h"

namespace octaro {

// A fault's colour: dark enough to read on the button face.
inline const platform::TColor& kFaultColor = platform::clMaroon;

class TFaultLabel : public QLabel {
  Q_OBJECT

 public:
  static constexpr int kLines = 3;

  explicit TFaultLabel(QWidget* parent = nullptr);

  // Shows `fault`; empty for none.
  void SetFault(const QString& fault);
  const QString& Fault() const { return fault_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return false; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // The sentence as it fits the label's width and lines.
  QString Fitted() const;

  QString fault_;
};

}  // namespace octaro
