// FILETIME / SYSTEMTIME and the date services the system uses: 100 ns ticks since
// 1601-01-01, broken-down times, parsing, local time and formatting.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/WString.h"

struct FILETIME {
  std::uint32_t dwLowDateTime = 0;
  std::uint32_t dwHighDateTime = 0;
};

struct SYSTEMTIME {
  std::uint16_t wYear = 0;
  std::uint16_t wMonth = 0;      // 1..12
  std::uint16_t wDayOfWeek = 0;  // 0 = Sunday
  std::uint16_t wDay = 0;
  std::uint16_t wHour = 0;
  std::uint16_t wMinute = 0;
  std::uint16_t wSecond = 0;
  std::uint16_t wMilliseconds = 0;
};

// 100 ns ticks between 1601-01-01 and 1970-01-01.
constexpr std::uint64_t kTicksTo1970 = 116444736000000000ULL;
constexpr std::uint64_t kTicksPerSecond = 10000000ULL;

inline std::uint64_t FileTimeToTicks(const FILETIME& ft) {
  return (static_cast<std::uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}
inline FILETIME TicksToFileTime(std::uint64_t ticks) {
  return FILETIME{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
}

// False when a field is out of range (year 1601..30827) ; wDayOfWeek is ignored.
bool SystemTimeToFileTime(const SYSTEMTIME& st, FILETIME& out);
// False for values beyond the SYSTEMTIME range (ticks >= 2^63).
bool FileTimeToSystemTime(const FILETIME& ft, SYSTEMTIME& out);

// Takes a FILETIME as UTC and gives the wall-clock time of the local time zone.
bool FileTimeToLocalSystemTime(const FILETIME& ft, SYSTEMTIME& out);

// Takes a wall-clock time of the local time zone and gives the FILETIME (UTC) of that moment,
// the reverse of FileTimeToLocalSystemTime. A time that the zone skips when its clocks go
// forward is taken as the zone's rules move it. False for a time outside the FILETIME range.
bool LocalSystemTimeToFileTime(const SYSTEMTIME& st, FILETIME& out);

// The current local wall-clock time, milliseconds set to 0.
SYSTEMTIME GetCurrentLocalTime();

// Parses a date and time. Accepts "YYYY-MM-DD HH:MM[:SS[.fff]]", "YYYY/MM/DD ..." and a date
// alone ("YYYY-MM-DD", midnight); surrounding blanks are allowed. Anything else, or a date or
// time out of range, gives no value.
std::optional<SYSTEMTIME> ParseDateTime(std::u16string_view text);
// Parses a date alone, "YYYY-MM-DD" or "YYYY/MM/DD" (midnight); surrounding blanks are allowed.
std::optional<SYSTEMTIME> ParseDate(std::u16string_view text);

// strftime-style formatting of a broken-down time in the C locale (%b gives "Jan".."Dec",
// %p "AM"/"PM"); "%%" is a percent sign.
WString FormatDateTime(const SYSTEMTIME& st, std::string_view format);
