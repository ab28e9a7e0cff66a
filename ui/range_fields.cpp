#include "ui/range_fields.h"

#include <QRadioButton>
#include <QSignalBlocker>

#include "platform/edit.h"
#include "ui/editor_text.h"

namespace octaro {

TRangeFields::TRangeFields(platform::TEdit& high, platform::TEdit& low, platform::TEdit& start, QRadioButton& bull,
                           QRadioButton& bear, QObject* parent)
    : QObject(parent), high_(high), low_(low), start_(start), bull_(bull), bear_(bear) {
  for (platform::TEdit* field : {&high_, &low_})
    connect(field, &platform::TEdit::Changed, this, [this, field] { emit StartToFollow(field); });
  for (QRadioButton* option : {&bull_, &bear_}) {
    connect(option, &QRadioButton::toggled, this, [this, option](bool selected) {
      if (selected) emit StartToFollow(option);
    });
  }
  const auto edited = [this] {
    holdRange_ = true;
    emit Edited();
  };
  for (platform::TEdit* field : {&high_, &low_, &start_}) connect(field, &platform::TEdit::Changed, this, edited);
  connect(&bear_, &QRadioButton::toggled, this, edited);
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
  holdRange_ = true;
}

}  // namespace octaro
