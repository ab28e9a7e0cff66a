#pragma once
// The errors the engine raises. Each carries its user-facing message.
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

namespace octaro {

// The message quotes the text as VisibleText shows it, so that it is whole
// (a NUL cannot cut it) and hides nothing; Text() is the text exactly as given.
class EInvalidPriceText : public std::runtime_error {
 public:
  explicit EInvalidPriceText(std::string_view text);
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

class EPriceOverflow : public std::runtime_error {
 public:
  EPriceOverflow();
};

class EHighNotAboveLow : public std::runtime_error {
 public:
  EHighNotAboveLow();
};

// The class name of an error as a user reads it ("EPriceOverflow",
// "std::bad_alloc"), for reports that name the kind of failure: the
// engine's own and the standard library's by their names, any other by the
// nearest of them it derives from.
std::string ErrorClassName(const std::exception& error);

// A message as a report shows it: with a full stop behind it, unless it is
// empty or already ends with one.
std::string AsSentence(std::string message);

}  // namespace octaro
