#include "system/names.h"

#include "calc/visible_text.h"

namespace octaro::system {

namespace {

// The blank a label may not begin or end with.
constexpr char kBlank = ' ';

}  // namespace

std::size_t CharacterCount(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(
      text.begin(), text.end(), [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }));
}

bool AllVisible(std::string_view text) {
  std::string doubled;
  for (const char c : text) doubled += c == '\\' ? std::string_view("\\\\") : std::string_view(&c, 1);
  return VisibleText(text) == doubled;
}

std::string LabelFault(std::string_view text, std::string_view what) {
  if (text.empty()) return {};
  const std::string named = std::string(what) + " " + Quoted(text);
  if (!AllVisible(text)) return named + " holds a character that cannot be seen";
  if (CharacterCount(text) > kMaxNameLength)
    return named + " is longer than " + std::to_string(kMaxNameLength) + " characters";
  if (text.front() == kBlank || text.back() == kBlank) return named + " begins or ends with a blank";
  return {};
}

std::string NameFault(std::string_view name, const std::vector<std::string>& others, std::string_view thing) {
  if (name.empty()) return "the name is empty";
  if (std::string fault = LabelFault(name, "the name"); !fault.empty()) return fault;
  if (FindNamed(others, name, std::identity{}) != nullptr)
    return "there is already " + std::string(thing) + " named " + Quoted(name);
  return {};
}

std::string FreeName(std::string_view base, const std::vector<std::string>& taken) {
  if (FindNamed(taken, base, std::identity{}) == nullptr) return std::string(base);
  for (int number = 2;; ++number) {
    const std::string suffix = " " + std::to_string(number);
    std::string start(base);
    while (!start.empty() && CharacterCount(start) + suffix.size() > kMaxNameLength) {
      while (!start.empty() && (static_cast<unsigned char>(start.back()) & 0xC0) == 0x80) start.pop_back();
      if (!start.empty()) start.pop_back();
    }
    while (!start.empty() && start.back() == kBlank) start.pop_back();
    std::string candidate = start + suffix;
    if (FindNamed(taken, candidate, std::identity{}) == nullptr) return candidate;
  }
}

}  // namespace octaro::system
