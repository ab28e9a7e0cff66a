#include <time.h>

#include "system/local_time.h"

namespace octaro::system {

std::optional<std::tm> LocalCalendar(std::time_t time) {
  std::tm fields{};
  if (::localtime_r(&time, &fields) == nullptr) return std::nullopt;
  return fields;
}

}  // namespace octaro::system
