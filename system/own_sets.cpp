#include "system/own_sets.h"

#include <algorithm>
#include <variant>

#include "calc/visible_text.h"
#include "system/composed.h"
#include "system/instruments.h"

namespace octaro::system {

std::string LevelSetNameFault(std::string_view name, const std::vector<std::string>& others) {
  std::vector<std::string> taken = others;
  for (const TLevelSet& builtIn : BuiltInLevelSets()) taken.push_back(builtIn.Name);
  return NameFault(name, taken, "a level set");
}

std::string CaptionFault(std::string_view caption) {
  if (caption.empty()) return {};
  if (!AllVisible(caption)) return "the caption " + Quoted(caption) + " holds a character that cannot be seen";
  if (CharacterCount(caption) > kMaxCaptionLength)
    return "the caption " + Quoted(caption) + " is longer than " + std::to_string(kMaxCaptionLength) + " characters";
  if (caption.front() == ' ' || caption.back() == ' ')
    return "the caption " + Quoted(caption) + " begins or ends with a blank";
  return {};
}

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
  const std::vector<TLevelSet>& builtIn = BuiltInLevelSets();
  const auto found =
      std::find_if(builtIn.begin(), builtIn.end(), [&](const TLevelSet& set) { return SameName(set.Name, name); });
  if (found != builtIn.end()) return &*found;
  const auto kept =
      std::find_if(own.begin(), own.end(), [&](const TOwnSet& set) { return SameName(set.Set.Name, name); });
  return kept == own.end() ? nullptr : &kept->Set;
}

}  // namespace octaro::system
