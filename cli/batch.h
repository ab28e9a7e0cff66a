#pragma once
// Many calculations at once: CSV rows high,low,start,direction,decimals and
// an optional sixth field, tick, in (decimals empty where there is a tick,
// as the two exclude each other); one CSV row of texts (the range, then a
// level set's levels) or an error row out per line, in order. For pivot
// points the rows are high,low,close,open,decimals[,tick], and the texts
// the levels from the top down. Blank lines (nothing but blanks and tabs),
// and a first line that is the header (its fields in any case, quoted or
// not, blanks around them), give no row. In the long table a row's levels
// are a row each.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calc/arithmetic.h"
#include "calc/pivots.h"
#include "calc/set_calculation.h"
#include "cli/stream.h"
#include "system/local_time.h"

namespace octaro::cli {

// A longer line is an error of its row; what one row may hold is bounded, so
// that any input streams in bounded memory.
inline constexpr std::size_t kMaxLineBytes = 1024 * 1024;

struct TBatchSettings {
  char Separator = '.';
  // Each row leaves as soon as it is computed, for a program that waits for
  // each answer before it sends the next row.
  bool FlushEachRow = false;
  // The fuzz target uses a small limit, to reach long lines with short inputs.
  std::size_t LineLimit = kMaxLineBytes;
  // The level set every row is calculated with.
  TPreparedSet Set{StandardLevelSet()};
  // Every row's arithmetic; without it, each row's is the one its precision
  // and the set ask for (ArithmeticFor).
  std::optional<TArithmetic> Arithmetic{};
  // Every row's pivot points of this kind instead of the set's levels. An
  // open field that is empty is no open (DeMark's row then fails); one that
  // is not is read for every kind, so that one file of sessions serves all.
  std::optional<TPivotKind> Pivots{};
  // A CSV record written before the first row; none where empty.
  std::string Header{};
  // Each row's levels as rows of the long table (system/levels_table.h)
  // instead of one record of texts; an error row as in every batch.
  bool LongTable = false;
  // When a row of the long table is written.
  std::function<std::string()> Now = [] { return system::IsoDateTime(system::LocalTimeNow()); };
};

// 0 when every row calculated, 1 when any row failed or was malformed.
// A read or write failure stops the batch at once with EReadFailed or
// EWriteFailed. The error row of a line over the limit is written (and
// flushed) as soon as the limit is passed, before the rest of the line is
// skipped, so that even an endless line gets its answer.
int RunBatch(TSource& in, TSink& out, const TBatchSettings& settings);

}  // namespace octaro::cli
