#pragma once
// The moment levels are written, as this machine's clock and time zone show
// it, in ISO 8601 with the zone's offset: one reading wherever it is read.
#include <chrono>
#include <ctime>
#include <optional>
#include <string>

namespace octaro::system {

struct TLocalTime {
  std::chrono::sys_seconds Utc;
  std::chrono::minutes Offset{0};  // the zone's then: local time less UTC
};

// Now, in the zone this machine is set to; where the zone cannot say, in UTC
// (its offset, +00:00, says so).
TLocalTime LocalTimeNow();

// "2026-12-18T09:30:05+01:00"; "+00:00" in UTC.
std::string IsoDateTime(const TLocalTime& time);
// The local date alone: "2026-12-18".
std::string IsoDate(const TLocalTime& time);

// The calendar's fields in the machine's zone, or none where the zone cannot
// give them: each system's own (local_time_posix.cpp, local_time_windows.cpp).
std::optional<std::tm> LocalCalendar(std::time_t time);

}  // namespace octaro::system
