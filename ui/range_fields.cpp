#include "ui/range_fields.h"

#include <QRadioButton>
#include <QSignalBlocker>

#include "platform/edit.h"
#include "ui/editor_text.h"

namespace octaro {

TRangeFields::TRangeFields(platform::TEdit& high, platform::TEdit& low, platform::TEdit& start, QRadioButton& bull,
                           QRadioButton& bear, QObject* parent)
    : QObject(parent), high_(high), low_(low), start_(start), bull_(bull), bear_(bear) {
  for (platform::TEdit* field : {&high_, &low_, &start_}) connect(field, &platform::TEdit::Changed, this, &TRangeFields::Edited);
  connect(&bear_, &QRadioButton::toggled, this, &TRangeFields::Edited);
}

TRangeInput TRangeFields::Typed() const {
  return {high_.Text().toStdString(), low_.Text().toStdString(), start_.Text().toStdString(),
          bear_.isChecked() ? TDirection::Bear : TDirection::Bull};
}

void TRangeFields::Fill(const TRangeInput& range) {
  const QSignalBlocker quietHigh(high_), quietLow(low_), quietStart(start_), quietBull(bull_), quietBear(bear_);
  high_.SetText(FromUtf8(range.HighText));
  low_.SetText(FromUtf8(range.LowText));
  start_.SetText(FromUtf8(range.StartText));
  (range.Direction == TDirection::Bear ? bear_ : bull_).setChecked(true);
}

}  // namespace octaro
