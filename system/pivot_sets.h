#pragma once
// Pivot points as the level set window offers them, after the level sets:
// each kind under a name that the set rules refuse for a trader's own set
// (LevelSetNameFault), so that a name kept in the settings file is one or
// the other, never both.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/pivots.h"

namespace octaro::system {

// "Pivot points: Classic" ... "Pivot points: DeMark".
std::string PivotSetName(TPivotKind kind);

// The kind a name gives, composed as names are compared (SameName); none
// for any other name.
std::optional<TPivotKind> PivotSetKind(std::string_view name);

// Every kind's name, in the order of kPivotKinds.
std::vector<std::string> PivotSetNames();

}  // namespace octaro::system
