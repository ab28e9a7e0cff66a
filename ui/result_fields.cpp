#include "ui/result_fields.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

#include "platform/edit.h"
#include "system/csv.h"
#include "ui/editor_text.h"
#include "ui/level_lines.h"

namespace octaro {

namespace {

// A result shows left-justified in seven characters at least: a shorter one
// has blanks after it, which a selection shows.
constexpr qsizetype kResultWidth = 7;

}  // namespace

TResultFields::TResultFields(const TFields& fields, const TCaptions& captions, QAction& copyAll) : fields_(fields) {
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    captions[i]->setText(kResultCaptions[i]);
    fields_[i]->setAccessibleName(FromUtf8(CaptionName(kResultCaptions[i])));
    fields_[i]->SetPaddedWidth(kResultWidth);
    fields_[i]->OnContextMenu = [&copyAll](QMenu& menu) {
      menu.addSeparator();
      menu.addAction(&copyAll);
    };
  }
}

void TResultFields::Show(const system::TCalculation& calculation) const {
  for (std::size_t i = 0; i < fields_.size(); ++i) fields_[i]->SetText(FromUtf8(calculation.Results[i]));
}

void TResultFields::Clear() const {
  for (platform::TEdit* field : fields_) field->SetText({});
}

void CopyResults(const system::TCalculation& calculation) {
  std::vector<TLevelLine> lines;
  for (std::size_t i = 0; i < calculation.Results.size(); ++i)
    lines.emplace_back(kResultCaptions[i], FromUtf8(calculation.Results[i]));
  // What the results are of: the calculation's own instrument and range.
  CopyLevelLines(lines, {FromUtf8(system::ExportedText(calculation.Instrument.Name)),
                         FromUtf8(calculation.Input.HighText), FromUtf8(calculation.Input.LowText)});
}

}  // namespace octaro
