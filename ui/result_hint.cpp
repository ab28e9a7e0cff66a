#include "ui/result_hint.h"

#include <QLabel>

#include <utility>

#include "calc/errors.h"
#include "calc/visible_text.h"
#include "system/desk.h"
#include "ui/editor_text.h"

namespace octaro {

TResultHint::TResultHint(QWidget& client) : label_(new QLabel(&client)) {
  label_->setObjectName("lblHint");
  label_->setGeometry(12, 238, 113, 26);
  label_->setWordWrap(true);
  label_->hide();
}

void TResultHint::SayNotKept(const std::string& why, const std::string& instrument) {
  if (!why.empty() && !std::exchange(notKeptSaid_, true))
    pending_ = AsSentence(why + ": it is not kept with " + Quoted(instrument) + " for the next time");
}

void TResultHint::Show(const system::TDesk& desk) {
  QString text;
  std::string why;
  if (!pending_.empty()) {
    text = "Too long to keep for the next pick";
    why = std::exchange(pending_, {});
  } else if (const auto unshown = desk.UnshownDecimals()) {
    const std::string shown = unshown->Shown == 0 ? "whole numbers" : std::to_string(unshown->Shown) + " decimals";
    text = QString("%1 decimals typed, %2 shown: see Options").arg(unshown->Typed).arg(unshown->Shown);
    why = "The prices have " + std::to_string(unshown->Typed) + " decimals; the results are written in " + shown +
          ". The Options menu picks an instrument with the decimals its prices have" +
          (desk.Last()->RoundPrices ? "; Round Prices writes whole numbers." : ".");
  }
  label_->setText(text);
  label_->setToolTip(FromUtf8(why));
  label_->setVisible(!text.isEmpty());
}

}  // namespace octaro
