#pragma once
// One settings file, changed by more than one hand: another window of
// Octaro, or the user in an editor. Just before a save the file is read
// again, and what this window changed since it last read it is applied to
// what the file holds now, entry by entry, an entry known by its id through
// renames and moves; where both changed the same thing, this window's change
// is kept and the other is named, and a change always wins over a removal,
// so that nothing is lost unsaid.
#include <string>
#include <vector>

#include "system/settings_file.h"

namespace octaro::system {

struct TMerged {
  TSettings Settings;
  // Where both changed one entry, or the order of a list, as phrases
  // without a full stop.
  std::vector<std::string> Collisions;
  // This window's own choices as the merged lists name them (Standard where
  // the one chosen is gone): what it goes on showing, whatever the file
  // keeps.
  std::string MineActive, MineActiveLevelSet;
};

// `theirs` with the changes from `base` to `mine` applied: the instruments
// and sets added, removed, renamed, moved and changed (precision, ratios,
// where levels are measured from), the instruments' desks (Standard's
// too), and the choices of the active instrument and set and of the level
// set window, each where `mine` changed it, else as `theirs` has it; a desk
// changed on both sides is `mine`'s, unsaid, and keeps no instrument that
// was removed elsewhere. Every entry of the three has an id (ProvisionalId for
// one the file names without); an entry of `theirs` that has none of
// `base`'s is the entry of `base` of its name, if that one is not in
// `theirs` by its id (another window gave it an id). What `theirs` keeps
// (unknown keys, refused entries) is kept.
//
// A name made here that another entry has by then is given a number ("Gold
// 2"); an entry added here past a list's limit is left out; both are said.
TMerged MergeSettings(const TSettings& base, const TSettings& mine, const TSettings& theirs);

}  // namespace octaro::system
