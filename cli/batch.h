#pragma once
// Many calculations at once: CSV rows high,low,start,direction,decimals in,
// one CSV row of fifteen texts (or an error row) out per row, in order.
#include <istream>
#include <ostream>

namespace octaro::cli {

// 0 when every row calculated, 1 when any row failed or was malformed.
int RunBatch(std::istream& in, std::ostream& out, char separator);

}  // namespace octaro::cli
