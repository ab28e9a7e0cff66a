#pragma once
// What the trader types to name things (instruments, level sets, the
// captions of ratios): one rule for such a text, one for a name among
// others, and names found and made by that rule.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "system/composed.h"

namespace octaro::system {

// In characters: the longest name or caption.
inline constexpr std::size_t kMaxNameLength = 64;

// Why `text` cannot be a label the trader gives, `what` ("the name", "the
// caption") naming it in the phrase; empty when it can. A label is UTF-8
// with every character visible (no control or format character), at most
// kMaxNameLength characters, with no blank at either end. An empty text
// passes: whether one may be empty is each kind's own rule.
std::string LabelFault(std::string_view text, std::string_view what);

// Why `name` cannot name `thing` ("an instrument") beside those named
// `others`, as a phrase without a full stop; empty when it can: a label of
// at least one character that differs from every other name once both are
// composed (SameName).
std::string NameFault(std::string_view name, const std::vector<std::string>& others, std::string_view thing);

// `base` where `taken` holds no such name (SameName), else `base` and the
// first number from 2 on that makes a name it does not hold, `base` cut
// short where the name would be longer than kMaxNameLength.
std::string FreeName(std::string_view base, const std::vector<std::string>& taken);

// The entry of `entries` named `name` (SameName), its name as `nameOf` (a
// member or a function) gives it; nullptr if none.
template <class Entry, class NameOf>
const Entry* FindNamed(const std::vector<Entry>& entries, std::string_view name, NameOf nameOf) {
  const auto found = std::ranges::find_if(
      entries, [name](const std::string& other) { return SameName(other, name); }, nameOf);
  return found == entries.end() ? nullptr : &*found;
}

// Whether VisibleText leaves the text as it is, but for doubling each
// backslash: it is UTF-8 and every character in it can be seen.
bool AllVisible(std::string_view text);

// The characters of a text known to be UTF-8.
std::size_t CharacterCount(std::string_view text);

}  // namespace octaro::system
