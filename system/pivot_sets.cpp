#include "system/pivot_sets.h"

#include "system/names.h"

namespace octaro::system {

namespace {

// In the order of kPivotKinds, as traders write them.
constexpr std::string_view kShownKinds[] = {"Classic", "Woodie", "Camarilla", "Fibonacci", "DeMark"};
static_assert(std::size(kShownKinds) == kPivotKinds.size());

}  // namespace

std::string PivotSetName(TPivotKind kind) {
  return "Pivot points: " + std::string(kShownKinds[static_cast<std::size_t>(kind)]);
}

std::optional<TPivotKind> PivotSetKind(std::string_view name) {
  for (const TPivotKind kind : kPivotKinds)
    if (SameName(PivotSetName(kind), name)) return kind;
  return std::nullopt;
}

std::vector<std::string> PivotSetNames() {
  std::vector<std::string> names;
  for (const TPivotKind kind : kPivotKinds) names.push_back(PivotSetName(kind));
  return names;
}

}  // namespace octaro::system
