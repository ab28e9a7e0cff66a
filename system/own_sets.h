#pragma once
// The trader's level sets beside the built-in ones: what a kept set must be.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/ratios.h"
#include "system/names.h"

namespace octaro::system {

// The user's own, besides the built-in ones.
inline constexpr std::size_t kMaxLevelSets = 100;

// One of the trader's own sets as kept: the set, and what it is known by
// through renames and moves, in the settings file and between windows
// (settings_file.h); the id is empty for a set not kept yet.
struct TOwnSet {
  TLevelSet Set;
  std::string Id{};
  friend bool operator==(const TOwnSet&, const TOwnSet&) = default;
};

// Why `name` cannot name a set beside the built-in ones, the pivot points'
// names (PivotSetName) and those named `others`, as a phrase without a full
// stop (NameFault); empty when it can.
std::string LevelSetNameFault(std::string_view name, const std::vector<std::string>& others);

// Why a ratio's caption cannot be kept (LabelFault); empty when it can.
// Empty is a caption: the percentage then.
std::string CaptionFault(std::string_view caption);

// Why a set cannot be kept beside the built-in ones and those named
// `others` (its name, its count of ratios, a ratio or a caption, the first
// fault found), as a phrase without a full stop; empty when it can.
std::string LevelSetFault(const TLevelSet& set, const std::vector<std::string>& others);

// The built-in sets, then `own`.
std::vector<TLevelSet> AllLevelSets(const std::vector<TOwnSet>& own);

// The set of that name (SameName) among the built-in ones and `own`;
// nullptr if none.
const TLevelSet* FindLevelSet(std::string_view name, const std::vector<TOwnSet>& own);

// What the level set window can show by that name (SameName), as the set or
// the pivot points spell it: a set among the built-in ones and `own`, or a
// kind of pivot points; none for any other name.
std::optional<std::string> ShownName(std::string_view name, const std::vector<TOwnSet>& own);

}  // namespace octaro::system
