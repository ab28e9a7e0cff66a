#include "ui/result_fields.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <algorithm>
#include <span>

#include "platform/edit.h"
#include "system/csv.h"
#include "ui/editor_text.h"
#include "ui/level_lines.h"
#include "ui_capr01.h"

namespace octaro {

namespace {

// A result shows left-justified in seven characters at least: a shorter one
// has blanks after it, which a selection shows.
constexpr qsizetype kResultWidth = 7;

// How much wider than designed `fields` must be to show each whole.
int Wanted(std::span<platform::TEdit* const> fields, int designed) {
  int wanted = 0;
  for (const platform::TEdit* field : fields) wanted = std::max(wanted, field->WidthForWhole() - designed);
  return wanted;
}

}  // namespace

TResultFields::TResultFields(Ui::TCaPr01F& ui, QWidget& window)
    : copyAll_(new QAction("Copy All Levels", &window)),
      fields_{ui.txtRange, ui.txt125, ui.txt250,  ui.txt333,  ui.txt375,  ui.txt500,  ui.txt625, ui.txt666,
              ui.txt750,   ui.txt875, ui.txt1000, ui.txt1250, ui.txt1500, ui.txt1750, ui.txt2000},
      captions_{ui.Label15, ui.Label1,  ui.Label4,  ui.Label5,  ui.Label6,  ui.Label7,  ui.Label8, ui.Label9,
                ui.Label10, ui.Label11, ui.Label12, ui.Label16, ui.Label13, ui.Label17, ui.Label14},
      client_(ui.centralwidget),
      close_(ui.btnClose),
      banner_(ui.Banner1),
      panel_(ui.Panel1) {
  copyAll_->setObjectName("CopyAllLevels1");
  copyAll_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  copyAll_->setEnabled(false);
  window.addAction(copyAll_);
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    captions_[i]->setText(kResultCaptions[i]);
    fields_[i]->setAccessibleName(FromUtf8(CaptionName(kResultCaptions[i])));
    fields_[i]->SetPaddedWidth(kResultWidth);
    fields_[i]->OnContextMenu = [this](QMenu& menu) {
      menu.addSeparator();
      menu.addAction(copyAll_);
    };
  }
}

void TResultFields::Show(const std::optional<system::TCalculation>& calculation) {
  for (std::size_t i = 0; i < fields_.size(); ++i)
    fields_[i]->SetText(calculation ? FromUtf8(calculation->Results[i]) : QString());
  copyAll_->setEnabled(calculation.has_value());
  Fit();
}

// The range's column widens first, moving the levels' column; the close
// button stays at the right edge and the banner along the bottom.
void TResultFields::Fit() {
  if (designed_.empty()) {
    for (QWidget* widget : client_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      designed_.emplace_back(widget, widget->geometry());
    designed_.emplace_back(banner_, banner_->geometry());
    designedWidth_ = client_->width();
  }
  const auto place = [&](const QWidget* widget) {
    return std::find_if(designed_.begin(), designed_.end(), [&](const auto& kept) { return kept.first == widget; })
        ->second;
  };
  for (const auto& [widget, rect] : designed_) widget->setGeometry(rect);
  QWidget& window = *client_->window();
  const int frame = window.frameGeometry().width() - client_->width();
  const QRect screen = client_->screen() != nullptr ? client_->screen()->availableGeometry() : QRect();
  int room = std::max(0, screen.width() - frame - designedWidth_);
  const int range = std::min(room, std::max(0, Wanted(std::span(fields_).first(1), place(fields_[0]).width())));
  room -= range;
  const int levels = std::min(room, std::max(0, Wanted(std::span(fields_).subspan(1), place(fields_[1]).width())));
  fields_[0]->setGeometry(place(fields_[0]).adjusted(0, 0, range, 0));
  for (std::size_t i = 1; i < fields_.size(); ++i) {
    captions_[i]->setGeometry(place(captions_[i]).translated(range, 0));
    fields_[i]->setGeometry(place(fields_[i]).translated(range, 0).adjusted(0, 0, levels, 0));
  }
  close_->setGeometry(place(close_).translated(range + levels, 0));
  panel_->setGeometry(place(panel_).adjusted(0, 0, range + levels, 0));
  banner_->setGeometry(place(banner_).adjusted(0, 0, range + levels, 0));
  // Widened past the screen's right edge, the window moves left.
  const int overflow =
      window.frameGeometry().right() + designedWidth_ + range + levels - client_->width() - screen.right();
  if (window.isVisible() && overflow > 0) window.move(window.x() - overflow, window.y());
  client_->setFixedWidth(designedWidth_ + range + levels);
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
