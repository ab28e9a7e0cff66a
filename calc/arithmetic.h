#pragma once
// The two arithmetics a calculation can be done in. Classic: prices held as
// six-byte reals, every step in the x87 extended format, the thirds as 0.33333
// and 0.66667, results cut from 18 significant digits; the ladder as it always
// was, kept to the last digit. Decimal: every level exact from the texts as
// typed and rounded once, a half away from zero, as a trader checks it with a
// pencil.
#include <optional>
#include <string_view>

#include "calc/parsed.h"
#include "calc/precision.h"

namespace octaro {

enum class TArithmetic { Classic, Decimal };

// "classic", "decimal".
std::string_view ArithmeticName(TArithmetic arithmetic);

// The arithmetic a name gives; NotAnArithmetic for any other text.
TParsed<TArithmetic> ParseArithmetic(std::string_view name);

// Classic where a calculation asks only for what the ladder always offered:
// the fourteen levels of the Standard instrument (`ladderOnly`: no other
// instrument, no other level set), as whole numbers or with two decimals.
// Decimal for everything else.
TArithmetic ArithmeticFor(const TPrecision& precision, bool ladderOnly);

}  // namespace octaro
