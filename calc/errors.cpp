#include "calc/errors.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "calc/visible_text.h"

namespace octaro {

EInvalidPriceText::EInvalidPriceText(std::string_view text)
    : std::runtime_error(Quoted(text) + " is not a valid floating point value"), text_(text) {}

EPriceOverflow::EPriceOverflow() : std::runtime_error("Floating point overflow") {}

EHighNotAboveLow::EHighNotAboveLow() : std::runtime_error("The High Value must be greater than the Low Value.") {}

std::string ErrorClassName(const std::exception& error) {
  const char* mangled = typeid(error).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  // Our own classes live in one namespace; users know them by the bare name.
  constexpr std::string_view ours = "octaro::";
  if (name.starts_with(ours)) name.erase(0, ours.size());
  return name;
}

std::string AsSentence(std::string message) {
  if (!message.empty() && !message.ends_with('.')) message += '.';
  return message;
}

}  // namespace octaro
