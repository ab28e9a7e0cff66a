#pragma once
// A line in the main window's free room between the start price and Round
// Prices, about the results: why they have fewer decimals than the prices
// typed, or that a range could not be kept. Shown only while it has
// something to say; why is in its tooltip.
#include <string>

class QLabel;
class QWidget;

namespace octaro {

namespace system {
class TDesk;
}

class TResultHint {
 public:
  explicit TResultHint(QWidget& client);

  // That a price of `instrument`'s desk could not be kept, and `why` (none
  // where `why` is empty): said at the next Show, before anything else,
  // once a run.
  void SayNotKept(const std::string& why, const std::string& instrument);
  // What there is to say of the desk's last calculation.
  void Show(const system::TDesk& desk);

 private:
  QLabel* label_;
  std::string pending_;
  bool notKeptSaid_ = false;
};

}  // namespace octaro
