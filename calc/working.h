#pragma once
// Working precision: the x87 double-extended format, 64-bit significand,
// round to nearest even after every operation.
#include <cfloat>

namespace octaro {

using TWorking = long double;
static_assert(LDBL_MANT_DIG == 64, "the engine needs the 80-bit extended long double");

}  // namespace octaro
