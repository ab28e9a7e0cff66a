#pragma once
// Many calculations at once: CSV rows high,low,start,direction,decimals in,
// one CSV row of fifteen texts (or an error row) out per line, in order.
// Blank lines (nothing but blanks and tabs), and a first line that is the
// header high,low,start,direction,decimals (in any case), give no row.
#include <cstddef>

#include "cli/stream.h"

namespace octaro::cli {

// A longer line is an error of its row; what one row may hold is bounded, so
// that any input streams in bounded memory.
inline constexpr std::size_t kMaxLineBytes = 1024 * 1024;

// 0 when every row calculated, 1 when any row failed or was malformed.
// A read or write failure stops the batch at once with EReadFailed or
// EWriteFailed. The fuzz target uses a small line limit, to reach long lines
// with short inputs.
int RunBatch(TSource& in, TSink& out, char separator, std::size_t lineLimit = kMaxLineBytes);

}  // namespace octaro::cli
