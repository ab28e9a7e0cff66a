#include "calc/errors.h"

#include <future>
#include <new>
#include <optional>
#include <system_error>
#include <typeinfo>
#include <utility>
#include <variant>

#include "calc/visible_text.h"

namespace octaro {

EInvalidPriceText::EInvalidPriceText(std::string_view text)
    : std::runtime_error(Quoted(text) + " is not a valid floating point value"), text_(text) {}

EPriceOverflow::EPriceOverflow() : std::runtime_error("Floating point overflow") {}

EHighNotAboveLow::EHighNotAboveLow() : std::runtime_error("The High Value must be greater than the Low Value.") {}

namespace {

template <typename T>
bool Is(const std::exception& error) {
  return dynamic_cast<const T*>(&error) != nullptr;
}

// The engine's own errors and the standard library's, the most derived first:
// an error of another class is named by the nearest of them it derives from.
constexpr std::pair<bool (*)(const std::exception&), const char*> kClasses[] = {
    {Is<EInvalidPriceText>, "EInvalidPriceText"},
    {Is<EPriceOverflow>, "EPriceOverflow"},
    {Is<EHighNotAboveLow>, "EHighNotAboveLow"},
    {Is<std::bad_array_new_length>, "std::bad_array_new_length"},
    {Is<std::bad_alloc>, "std::bad_alloc"},
    {Is<std::invalid_argument>, "std::invalid_argument"},
    {Is<std::domain_error>, "std::domain_error"},
    {Is<std::length_error>, "std::length_error"},
    {Is<std::out_of_range>, "std::out_of_range"},
    {Is<std::future_error>, "std::future_error"},
    {Is<std::logic_error>, "std::logic_error"},
    {Is<std::range_error>, "std::range_error"},
    {Is<std::overflow_error>, "std::overflow_error"},
    {Is<std::underflow_error>, "std::underflow_error"},
    {Is<std::system_error>, "std::system_error"},
    {Is<std::runtime_error>, "std::runtime_error"},
    {Is<std::bad_variant_access>, "std::bad_variant_access"},
    {Is<std::bad_optional_access>, "std::bad_optional_access"},
    {Is<std::bad_cast>, "std::bad_cast"},
};

}  // namespace

std::string ErrorClassName(const std::exception& error) {
  for (const auto& [is, name] : kClasses)
    if (is(error)) return name;
  return "std::exception";
}

std::string AsSentence(std::string message) {
  if (!message.empty() && !message.ends_with('.')) message += '.';
  return message;
}

}  // namespace octaro
