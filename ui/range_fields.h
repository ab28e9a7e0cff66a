#pragma once
// The main window's range as the trader types it: the high, the low, the
// start price and the direction, read as one and filled as one.
#include <QObject>

#include "calc/levels.h"

class QRadioButton;

namespace octaro {

namespace platform {
class TEdit;
}

class TRangeFields : public QObject {
  Q_OBJECT

 public:
  TRangeFields(platform::TEdit& high, platform::TEdit& low, platform::TEdit& start, QRadioButton& bull,
               QRadioButton& bear, QObject* parent);

  TRangeInput Typed() const;
  // The fields as the range has them, and none of the handlers a change
  // of a field runs (the start price follows the low only as typed).
  void Fill(const TRangeInput& range);

 signals:
  // A price typed or the direction changed by the user.
  void Edited();

 private:
  platform::TEdit &high_, &low_, &start_;
  QRadioButton &bull_, &bear_;
};

}  // namespace octaro
