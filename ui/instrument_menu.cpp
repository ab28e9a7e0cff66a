#include "ui/instrument_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <utility>

#include "platform/message_box.h"
#include "ui/editor_text.h"

namespace octaro {

TInstrumentMenu::TInstrumentMenu(QMenu& options, QMenuBar& bar, QWidget& client)
    : QObject(&options),
      options_(options),
      bar_(bar),
      client_(client),
      end_(options.actions().constFirst()),
      items_(new QActionGroup(this)),
      corner_(new QLabel(&bar)) {
  corner_->setObjectName("lblInstrument");
  corner_->setContentsMargins(0, 0, 4, 0);
  // As high as the menu bar, its text level with the menus'.
  corner_->setMinimumHeight(bar.sizeHint().height());
  corner_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  connect(&options, &QMenu::aboutToShow, this, [this] { open_ = true; });
  connect(&options, &QMenu::aboutToHide, this, [this] {
    open_ = false;
    if (std::exchange(pending_, false)) bar_.setCornerWidget(corner_, Qt::TopRightCorner);
    if (sayOver_ != nullptr) platform::ShowWarningBoxSoon("Octaro", std::exchange(toSay_, {}), *sayOver_);
  });
}

void TInstrumentMenu::SayWhenClosed(const std::string& text, QWidget& window) {
  if (text.empty()) return;
  toSay_ += (toSay_.empty() ? "" : "\n\n") + text;
  sayOver_ = &window;
}

void TInstrumentMenu::ShowInstruments(const system::TDesk& desk) {
  qDeleteAll(items_->actions());
  const std::vector<system::TInstrument>& instruments = desk.Instruments();
  for (std::size_t i = 0; i < instruments.size(); ++i) {
    // An "&" in a name is shown as itself, not taken for a mnemonic.
    auto* item = new QAction(FromUtf8(instruments[i].Name).replace('&', "&&"), items_);
    item->setCheckable(true);
    item->setChecked(i == desk.ActiveIndex());
    item->setData(static_cast<qulonglong>(i));
    if (i < 9) item->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + static_cast<int>(i))));
    options_.insertAction(end_, item);
    connect(item, &QAction::triggered, this, [this, item] {
      if (OnPick) OnPick(item);
    });
  }
}

// In the room the menus leave, so that it neither widens the window nor
// hides a menu. Where the whole is too long, the decimals are written short
// ("5 dp"), and then the name is shortened in the middle; the whole is in
// the tooltip.
void TInstrumentMenu::ShowCorner(const system::TDesk& desk, const TRangeInput& typed, bool roundPrices,
                                 char separator) {
  const bool current = !desk.Last() || desk.Current(typed, roundPrices);
  const system::TInstrument& active = desk.Active();
  const std::string last =
      " \u00B7 " + std::string(current ? ArithmeticName(desk.Arithmetic(roundPrices)) : "not current");
  const auto precision = [&](bool brief) {
    return roundPrices ? std::string(brief ? "whole" : "whole numbers")
                       : system::PrecisionText(active.Precision, separator, brief);
  };
  const QString whole = FromUtf8(active.Name + " \u00B7 " + precision(false) + last);
  const QString tail = FromUtf8(" \u00B7 " + precision(true) + last);
  corner_->clear();
  const int room = client_.width() - bar_.sizeHint().width();
  const QFontMetrics metrics = corner_->fontMetrics();
  const QString name = FromUtf8(active.Name);
  const int nameRoom = room - metrics.horizontalAdvance(tail);
  const QString shown = metrics.horizontalAdvance(whole) <= room ? whole
                        : nameRoom >= metrics.horizontalAdvance("WW\u2026W")
                            ? metrics.elidedText(name, Qt::ElideMiddle, nameRoom) + tail
                            : metrics.elidedText(name + tail, Qt::ElideMiddle, room);
  corner_->setText(shown);
  const QString why = current ? QString() : "The results are of the range last calculated, not of the one typed.";
  corner_->setToolTip(shown == whole ? why : why.isEmpty() ? whole : whole + "\n" + why);
  // The menu bar lays its corner out when it is given one, and not when the
  // corner's size changes.
  if (open_) pending_ = true;
  else bar_.setCornerWidget(corner_, Qt::TopRightCorner);
}

}  // namespace octaro
