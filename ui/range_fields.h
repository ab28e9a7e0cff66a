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
  // Whether the fields hold a range, typed or filled: not at start, where
  // they are empty whatever the active instrument's desk holds.
  bool HoldRange() const { return holdRange_; }
  // The fields as the range has them, and none of the handlers a change
  // of a field runs (the start price follows the low only as typed).
  void Fill(const TRangeInput& range);

 signals:
  // The high, the low or the direction changed, by the user: the start
  // price is to follow (`sender` is the field or the option).
  void StartToFollow(QObject* sender);
  // A price typed or the direction changed by the user, after the start
  // price has followed.
  void Edited();

 private:
  platform::TEdit &high_, &low_, &start_;
  QRadioButton &bull_, &bear_;
  bool holdRange_ = false;
};

}  // namespace octaro
