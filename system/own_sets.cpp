#include "system/own_sets.h"

#include "system/pivot_sets.h"

namespace octaro::system {

std::string LevelSetNameFault(std::string_view name, const std::vector<std::string>& others) {
  std::vector<std::string> taken = others;
  for (const TLevelSet& builtIn : BuiltInLevelSets()) taken.push_back(builtIn.Name);
  for (std::string& pivots : PivotSetNames()) taken.push_back(std::move(pivots));
  return NameFault(name, taken, "a level set");
}

std::string CaptionFault(std::string_view caption) { return LabelFault(caption, "the caption"); }

std::string LevelSetFault(const TLevelSet& set, const std::vector<std::string>& others) {
  if (std::string fault = LevelSetNameFault(set.Name, others); !fault.empty()) return fault;
  if (const TParsed<std::size_t> count = RatioCount(set.Ratios.size()); !count) return count.Message();
  for (std::size_t i = 0; i < set.Ratios.size(); ++i) {
    const TRatio& ratio = set.Ratios[i];
    const std::string which = "ratio " + std::to_string(i + 1) + ": ";
    if (const TParsed<TParsedRatio> parsed = ParseRatio(ratio.Text, '.'); !parsed)
      return which + parsed.Message("the ratio");
    if (std::string fault = CaptionFault(ratio.Caption); !fault.empty()) return which + fault;
  }
  return {};
}

std::vector<TLevelSet> AllLevelSets(const std::vector<TOwnSet>& own) {
  std::vector<TLevelSet> all = BuiltInLevelSets();
  for (const TOwnSet& set : own) all.push_back(set.Set);
  return all;
}

const TLevelSet* FindLevelSet(std::string_view name, const std::vector<TOwnSet>& own) {
  if (const TLevelSet* builtIn = FindNamed(BuiltInLevelSets(), name, &TLevelSet::Name)) return builtIn;
  const TOwnSet* kept = FindNamed(own, name, [](const TOwnSet& set) -> const std::string& { return set.Set.Name; });
  return kept == nullptr ? nullptr : &kept->Set;
}

std::optional<std::string> ShownName(std::string_view name, const std::vector<TOwnSet>& own) {
  if (const TLevelSet* set = FindLevelSet(name, own)) return set->Name;
  if (const std::optional<TPivotKind> kind = PivotSetKind(name)) return PivotSetName(*kind);
  return std::nullopt;
}

}  // namespace octaro::system
