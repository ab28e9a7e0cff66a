#pragma once
// The errors the engine raises. Each carries its user-facing message.
#include <exception>
#include <stdexcept>
#include <string>

namespace octaro {

class EInvalidPriceText : public std::runtime_error {
 public:
  explicit EInvalidPriceText(const std::string& text);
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
// "std::bad_alloc"), for reports that name the kind of failure.
std::string ErrorClassName(const std::exception& error);

}  // namespace octaro
