#include "system/settings_merge.h"

#include <algorithm>
#include <map>
#include <optional>
#include <span>

#include "calc/visible_text.h"
#include "system/composed.h"

namespace octaro::system {

namespace {

// One thing about an entry that a window may change: how a message says it
// changed ("its name was"), whether two entries have it alike, and taking
// it over from another. A thing without words is the window's state, not
// the trader's work: the last to save has it, unsaid, and it keeps no
// entry that was removed elsewhere.
template <typename Entry>
struct TField {
  std::string_view What;
  bool (*Same)(const Entry&, const Entry&);
  void (*Take)(Entry&, const Entry&);
};

template <typename Entry>
struct TList {
  std::string_view Noun, Plural;  // "instrument", "instruments"
  std::string_view Besides;       // after "there are already 100 instruments": " besides Standard"
  std::size_t Max;
  std::span<const TField<Entry>> Fields;  // its name first
  std::string& (*Name)(Entry&);
  std::string& (*Id)(Entry&);
};

const TField<TInstrument> kInstrumentFields[] = {
    {"its name was", [](const TInstrument& a, const TInstrument& b) { return a.Name == b.Name; },
     [](TInstrument& to, const TInstrument& from) { to.Name = from.Name; }},
    {"its precision was", [](const TInstrument& a, const TInstrument& b) { return a.Precision == b.Precision; },
     [](TInstrument& to, const TInstrument& from) { to.Precision = from.Precision; }},
    {"", [](const TInstrument& a, const TInstrument& b) { return a.Desk == b.Desk; },
     [](TInstrument& to, const TInstrument& from) { to.Desk = from.Desk; }},
};

const TField<TOwnSet> kSetFields[] = {
    {"its name was", [](const TOwnSet& a, const TOwnSet& b) { return a.Set.Name == b.Set.Name; },
     [](TOwnSet& to, const TOwnSet& from) { to.Set.Name = from.Set.Name; }},
    {"its ratios were", [](const TOwnSet& a, const TOwnSet& b) { return a.Set.Ratios == b.Set.Ratios; },
     [](TOwnSet& to, const TOwnSet& from) { to.Set.Ratios = from.Set.Ratios; }},
    {"where its levels are measured from was",
     [](const TOwnSet& a, const TOwnSet& b) { return a.Set.From == b.Set.From; },
     [](TOwnSet& to, const TOwnSet& from) { to.Set.From = from.Set.From; }},
};

const TList<TInstrument> kInstruments{"instrument",
                                      "instruments",
                                      " besides Standard",
                                      kMaxInstruments,
                                      kInstrumentFields,
                                      [](TInstrument& e) -> std::string& { return e.Name; },
                                      [](TInstrument& e) -> std::string& { return e.Id; }};
const TList<TOwnSet> kSets{"level set",
                           "level sets",
                           " besides the built-in ones",
                           kMaxLevelSets,
                           kSetFields,
                           [](TOwnSet& e) -> std::string& { return e.Set.Name; },
                           [](TOwnSet& e) -> std::string& { return e.Id; }};

// An entry of the merged list, and where it is in the three lists (-1:
// not there).
template <typename Entry>
struct TSlot {
  Entry Value;
  int Base = -1, Mine = -1, Theirs = -1;
};

template <typename Entry>
struct TListMerge {
  std::vector<TSlot<Entry>> Slots;  // in the merged order
  // Each entry of a list, by its place there: the slot it went to, or -1.
  std::vector<int> SlotOfBase, SlotOfMine, SlotOfTheirs;
};

// Alike in all the trader's work on them.
template <typename Entry>
bool SameEntry(const TList<Entry>& list, const Entry& a, const Entry& b) {
  return std::all_of(list.Fields.begin(), list.Fields.end(),
                     [&](const TField<Entry>& f) { return f.What.empty() || f.Same(a, b); });
}

// A name for the entry in slot `self` that no other slot's entry has.
template <typename Entry>
std::string FreeSlotName(const TList<Entry>& list, std::vector<TSlot<Entry>>& slots, std::size_t self) {
  std::vector<std::string> taken;
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (i != self) taken.push_back(list.Name(slots[i].Value));
  return FreeName(list.Name(slots[self].Value), taken);
}

template <typename Entry>
TListMerge<Entry> MergeList(const TList<Entry>& list, std::vector<Entry> base, std::vector<Entry> mine,
                            std::vector<Entry> theirs, std::vector<std::string>& collisions) {
  const auto named = [&](Entry& entry) { return "the " + std::string(list.Noun) + " " + Quoted(list.Name(entry)); };
  const auto byId = [&](std::vector<Entry>& entries) {
    std::map<std::string, int, std::less<>> ids;
    for (std::size_t i = 0; i < entries.size(); ++i) ids.emplace(list.Id(entries[i]), static_cast<int>(i));
    return ids;
  };
  const auto mineIds = byId(mine), theirIds = byId(theirs);
  std::vector<int> mineOf(base.size(), -1), theirsOf(base.size(), -1);
  std::vector<bool> mineFromBase(mine.size()), theirsFromBase(theirs.size());
  for (std::size_t b = 0; b < base.size(); ++b) {
    if (const auto found = mineIds.find(list.Id(base[b])); found != mineIds.end()) {
      mineOf[b] = found->second;
      mineFromBase[static_cast<std::size_t>(found->second)] = true;
    }
    if (const auto found = theirIds.find(list.Id(base[b])); found != theirIds.end()) {
      theirsOf[b] = found->second;
      theirsFromBase[static_cast<std::size_t>(found->second)] = true;
    }
  }
  // The file's entries that have none of the base's ids, by name: the
  // same entries, given ids of their own by another window.
  for (std::size_t b = 0; b < base.size(); ++b) {
    for (std::size_t t = 0; t < theirs.size() && theirsOf[b] < 0; ++t) {
      if (theirsFromBase[t] || !SameName(list.Name(theirs[t]), list.Name(base[b]))) continue;
      theirsOf[b] = static_cast<int>(t);
      theirsFromBase[t] = true;
    }
  }

  TListMerge<Entry> merge;
  std::vector<TSlot<Entry>> slots;
  std::vector<bool> nameFromMine;  // a name this window made, which yields where it meets another
  for (std::size_t b = 0; b < base.size(); ++b) {
    const int m = mineOf[b], t = theirsOf[b];
    if (m >= 0 && t >= 0) {
      Entry& ours = mine[static_cast<std::size_t>(m)];
      TSlot<Entry> slot{theirs[static_cast<std::size_t>(t)], static_cast<int>(b), m, t};
      for (const TField<Entry>& field : list.Fields) {
        if (field.Same(ours, base[b])) continue;
        if (!field.What.empty() && !field.Same(slot.Value, base[b]) && !field.Same(slot.Value, ours))
          collisions.push_back(named(ours) + ": " + std::string(field.What) +
                               " changed here and elsewhere; the change made here is kept");
        field.Take(slot.Value, ours);
      }
      // An id the file can keep, where only this window has one.
      if (!IsWrittenId(list.Id(slot.Value))) list.Id(slot.Value) = list.Id(ours);
      nameFromMine.push_back(!list.Fields[0].Same(ours, base[b]));
      slots.push_back(std::move(slot));
    } else if (m >= 0) {
      Entry& ours = mine[static_cast<std::size_t>(m)];
      if (SameEntry(list, ours, base[b])) continue;  // removed elsewhere
      collisions.push_back(named(ours) + " was removed elsewhere; it is kept, with the change made here");
      nameFromMine.push_back(true);
      slots.push_back({ours, static_cast<int>(b), m, -1});
    } else if (t >= 0) {
      Entry& other = theirs[static_cast<std::size_t>(t)];
      if (SameEntry(list, other, base[b])) continue;  // removed here
      collisions.push_back(named(other) + " was changed elsewhere; it is kept, though it was removed here");
      nameFromMine.push_back(false);
      slots.push_back({other, static_cast<int>(b), -1, t});
    }
  }
  for (std::size_t m = 0; m < mine.size(); ++m) {
    if (mineFromBase[m]) continue;
    nameFromMine.push_back(true);
    slots.push_back({mine[m], -1, static_cast<int>(m), -1});
  }
  for (std::size_t t = 0; t < theirs.size(); ++t) {
    if (theirsFromBase[t]) continue;
    nameFromMine.push_back(false);
    slots.push_back({theirs[t], -1, -1, static_cast<int>(t)});
  }

  // A name made here gives way where it meets one made elsewhere.
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (!nameFromMine[i]) continue;
    const bool clash = std::any_of(slots.begin(), slots.end(), [&](TSlot<Entry>& other) {
      return &other != &slots[i] && SameName(list.Name(other.Value), list.Name(slots[i].Value));
    });
    if (!clash) continue;
    const std::string free = FreeSlotName(list, slots, i);
    collisions.push_back(named(slots[i].Value) + " made here is kept as " + Quoted(free) +
                         ": another of that name was made elsewhere");
    list.Name(slots[i].Value) = free;
  }
  // Past the limit, what was added here is left out, the last first.
  for (std::size_t i = slots.size(); i-- > 0 && slots.size() > list.Max;) {
    if (slots[i].Base >= 0 || slots[i].Mine < 0) continue;
    collisions.push_back(named(slots[i].Value) + " made here is left out: there are already " +
                         std::to_string(list.Max) + " " + std::string(list.Plural) + std::string(list.Besides));
    slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(i));
  }

  // The order: this window's where it moved an entry, else the file's;
  // what the other has alone goes before the entry it comes before there.
  // The entries all three have, by their place in the base, in the order
  // of one list.
  const auto order = [&](int TSlot<Entry>::*place) {
    std::vector<std::pair<int, int>> keyed;
    for (const TSlot<Entry>& slot : slots)
      if (slot.Base >= 0 && slot.Mine >= 0 && slot.Theirs >= 0) keyed.emplace_back(slot.*place, slot.Base);
    std::sort(keyed.begin(), keyed.end());
    std::vector<int> bases;
    for (const auto& [at, from] : keyed) bases.push_back(from);
    return bases;
  };
  const std::vector<int> inBase = order(&TSlot<Entry>::Base), inMine = order(&TSlot<Entry>::Mine),
                         inTheirs = order(&TSlot<Entry>::Theirs);
  const bool mineMoved = inMine != inBase;
  if (mineMoved && inTheirs != inBase && inTheirs != inMine)
    collisions.push_back("the order of the " + std::string(list.Plural) +
                         " was changed here and elsewhere; the order made here is kept");
  int TSlot<Entry>::*const primary = mineMoved ? &TSlot<Entry>::Mine : &TSlot<Entry>::Theirs;
  int TSlot<Entry>::*const secondary = mineMoved ? &TSlot<Entry>::Theirs : &TSlot<Entry>::Mine;
  const std::size_t secondaryCount = mineMoved ? theirs.size() : mine.size();
  std::vector<int> slotAt(secondaryCount, -1);
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (slots[i].*secondary >= 0) slotAt[static_cast<std::size_t>(slots[i].*secondary)] = static_cast<int>(i);
  // The others, by the primary place of the entry they come before (none:
  // at the end), in their own order.
  std::map<std::optional<int>, std::vector<std::size_t>> before;
  std::optional<int> next;
  for (std::size_t place = secondaryCount; place-- > 0;) {
    const int i = slotAt[place];
    if (i < 0) continue;
    const TSlot<Entry>& slot = slots[static_cast<std::size_t>(i)];
    if (slot.*primary >= 0) next = slot.*primary;
    else before[next].insert(before[next].begin(), static_cast<std::size_t>(i));
  }
  std::vector<std::size_t> primaries;
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (slots[i].*primary >= 0) primaries.push_back(i);
  std::sort(primaries.begin(), primaries.end(),
            [&](std::size_t a, std::size_t b) { return slots[a].*primary < slots[b].*primary; });
  std::vector<std::size_t> ordered;
  const auto follow = [&](std::optional<int> at) {
    const auto found = before.find(at);
    if (found != before.end()) ordered.insert(ordered.end(), found->second.begin(), found->second.end());
  };
  for (const std::size_t i : primaries) {
    follow(slots[i].*primary);
    ordered.push_back(i);
  }
  follow(std::nullopt);
  merge.SlotOfBase.assign(base.size(), -1);
  merge.SlotOfMine.assign(mine.size(), -1);
  merge.SlotOfTheirs.assign(theirs.size(), -1);
  for (const std::size_t i : ordered) {
    TSlot<Entry>& slot = slots[i];
    const int at = static_cast<int>(merge.Slots.size());
    if (slot.Base >= 0) merge.SlotOfBase[static_cast<std::size_t>(slot.Base)] = at;
    if (slot.Mine >= 0) merge.SlotOfMine[static_cast<std::size_t>(slot.Mine)] = at;
    if (slot.Theirs >= 0) merge.SlotOfTheirs[static_cast<std::size_t>(slot.Theirs)] = at;
    merge.Slots.push_back(std::move(slot));
  }
  return merge;
}

// The place of the entry of that name in a list; -1 for none.
template <typename Entry>
int PlaceOf(const TList<Entry>& list, std::vector<Entry>& entries, const std::string& name) {
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (list.Name(entries[i]) == name) return static_cast<int>(i);
  return -1;
}

// A choice of an entry (the active instrument or set) of one of the three
// lists, as the merged list names it: empty where it is gone; as it is
// where it is none of the list's (Standard, a built-in set).
template <typename Entry>
std::string ChoiceIn(const TList<Entry>& list, const TListMerge<Entry>& merge, std::vector<Entry>& entries,
                     const std::vector<int>& slotOf, const std::string& choice) {
  const int place = PlaceOf(list, entries, choice);
  if (place < 0) return choice;
  const int slot = slotOf[static_cast<std::size_t>(place)];
  if (slot < 0) return {};
  Entry value = merge.Slots[static_cast<std::size_t>(slot)].Value;
  return list.Name(value);
}

// Whether this window chose another entry than the base had chosen, by the
// entries' identities, so that a rename or a move is not a choice.
template <typename Entry>
bool ChoiceChanged(const TList<Entry>& list, std::vector<Entry>& base, std::vector<Entry>& mine,
                   const std::string& baseChoice, const std::string& mineChoice) {
  const int b = PlaceOf(list, base, baseChoice), m = PlaceOf(list, mine, mineChoice);
  if (b < 0 || m < 0) return b != m || baseChoice != mineChoice;
  return list.Id(base[static_cast<std::size_t>(b)]) != list.Id(mine[static_cast<std::size_t>(m)]);
}

// What is kept of each merged entry: the file's, or the base's where the
// file has it no more.
template <typename Entry, typename Keys>
Keys MergedKeys(const TList<Entry>& list, TListMerge<Entry>& merge, std::vector<Entry>& base,
                std::vector<Entry>& theirs, const Keys& baseKeys, const Keys& theirKeys) {
  Keys keys;
  for (TSlot<Entry>& slot : merge.Slots) {
    const bool file = slot.Theirs >= 0;
    if (!file && slot.Base < 0) continue;
    const std::string& id = file ? list.Id(theirs[static_cast<std::size_t>(slot.Theirs)])
                                 : list.Id(base[static_cast<std::size_t>(slot.Base)]);
    const Keys& from = file ? theirKeys : baseKeys;
    if (const auto found = from.find(id); found != from.end()) keys[list.Id(slot.Value)] = found->second;
  }
  return keys;
}

std::vector<TInstrument> Own(const std::vector<TInstrument>& instruments) {
  std::vector<TInstrument> own;
  for (const TInstrument& instrument : instruments)
    if (instrument.Name != kStandardName) own.push_back(instrument);
  return own;
}

}  // namespace

TMerged MergeSettings(const TSettings& base, const TSettings& mine, const TSettings& theirs) {
  TMerged merged;
  TSettings& result = merged.Settings;
  result.Exists = true;
  result.Kept.Keys = theirs.Kept.Keys;
  result.Kept.RefusedInstruments = theirs.Kept.RefusedInstruments;
  result.Kept.RefusedLevelSets = theirs.Kept.RefusedLevelSets;

  std::vector<TInstrument> baseInstruments = Own(base.Instruments), mineInstruments = Own(mine.Instruments),
                           theirInstruments = Own(theirs.Instruments);
  TListMerge<TInstrument> instruments =
      MergeList(kInstruments, baseInstruments, mineInstruments, theirInstruments, merged.Collisions);
  result.Instruments = {StandardInstrument()};
  // The window's state, not settings: taken from where it last changed,
  // with nothing to say.
  const auto lastChanged = [&](auto of) { return of(mine) != of(base) ? of(mine) : of(theirs); };
  result.Instruments.front().Desk = lastChanged([](const TSettings& s) { return s.Instruments.front().Desk; });
  result.LevelSetPlace = lastChanged([](const TSettings& s) { return s.LevelSetPlace; });
  for (TSlot<TInstrument>& slot : instruments.Slots) result.Instruments.push_back(slot.Value);
  result.Kept.InstrumentKeys = MergedKeys(kInstruments, instruments, baseInstruments, theirInstruments,
                                          base.Kept.InstrumentKeys, theirs.Kept.InstrumentKeys);
  merged.MineActive = ChoiceIn(kInstruments, instruments, mineInstruments, instruments.SlotOfMine, mine.Active);
  if (merged.MineActive.empty()) merged.MineActive = kStandardName;
  result.Active = ChoiceChanged(kInstruments, baseInstruments, mineInstruments, base.Active, mine.Active)
                      ? merged.MineActive
                      : ChoiceIn(kInstruments, instruments, theirInstruments, instruments.SlotOfTheirs, theirs.Active);
  if (result.Active.empty()) result.Active = kStandardName;

  std::vector<TOwnSet> baseSets = base.LevelSets, mineSets = mine.LevelSets, theirSets = theirs.LevelSets;
  TListMerge<TOwnSet> sets = MergeList(kSets, baseSets, mineSets, theirSets, merged.Collisions);
  for (TSlot<TOwnSet>& slot : sets.Slots) result.LevelSets.push_back(slot.Value);
  result.Kept.LevelSetKeys =
      MergedKeys(kSets, sets, baseSets, theirSets, base.Kept.LevelSetKeys, theirs.Kept.LevelSetKeys);
  merged.MineActiveLevelSet = ChoiceIn(kSets, sets, mineSets, sets.SlotOfMine, mine.ActiveLevelSet);
  if (merged.MineActiveLevelSet.empty()) merged.MineActiveLevelSet = StandardLevelSet().Name;
  result.ActiveLevelSet = ChoiceChanged(kSets, baseSets, mineSets, base.ActiveLevelSet, mine.ActiveLevelSet)
                              ? merged.MineActiveLevelSet
                              : ChoiceIn(kSets, sets, theirSets, sets.SlotOfTheirs, theirs.ActiveLevelSet);
  if (result.ActiveLevelSet.empty()) result.ActiveLevelSet = StandardLevelSet().Name;

  result.LevelSetShown = mine.LevelSetShown != base.LevelSetShown ? mine.LevelSetShown : theirs.LevelSetShown;
  return merged;
}

}  // namespace octaro::system
