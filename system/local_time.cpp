#include "system/local_time.h"

#include <cstdio>
#include <cstdlib>

namespace octaro::system {

namespace {

using namespace std::chrono;

// The local time the time and offset show, counted as if it were UTC.
sys_seconds LocalClock(const TLocalTime& time) { return time.Utc + time.Offset; }

}  // namespace

TLocalTime LocalTimeNow() {
  const sys_seconds now = floor<seconds>(system_clock::now());
  const std::optional<std::tm> local = LocalCalendar(system_clock::to_time_t(now));
  if (!local) return {now};
  // The offset is what the local fields are ahead of UTC: the zone's rules
  // themselves are the system's business.
  const sys_days date = year_month_day(year(local->tm_year + 1900), month(static_cast<unsigned>(local->tm_mon + 1)),
                                       day(static_cast<unsigned>(local->tm_mday)));
  const sys_seconds fields = date + hours(local->tm_hour) + minutes(local->tm_min) + seconds(local->tm_sec);
  return {now, duration_cast<minutes>(fields - now)};
}

std::string IsoDate(const TLocalTime& time) {
  const year_month_day date(floor<days>(LocalClock(time)));
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()));
  return text;
}

std::string IsoDateTime(const TLocalTime& time) {
  const sys_seconds local = LocalClock(time);
  const hh_mm_ss clock(local - floor<days>(local));
  const auto offset = static_cast<long>(time.Offset.count());  // minutes: a long long on Windows
  char text[64];
  std::snprintf(text, sizeof text, "T%02ld:%02ld:%02ld%c%02ld:%02ld", static_cast<long>(clock.hours().count()),
                static_cast<long>(clock.minutes().count()), static_cast<long>(clock.seconds().count()),
                offset < 0 ? '-' : '+', std::labs(offset) / 60, std::labs(offset) % 60);
  return IsoDate(time) + text;
}

}  // namespace octaro::system
