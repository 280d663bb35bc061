// Broken-down times for tests, field by field.
#pragma once

#include <cstdint>

#include "platform/DateTime.h"

// Hour, minute, second and milliseconds default to zero, so a call with only year, month and day
// gives the start of that day.
inline SYSTEMTIME MakeSystemTime(int year, int month, int day, int hour = 0, int minute = 0,
                                 int second = 0, int milliseconds = 0) {
  SYSTEMTIME st;
  // Each field takes its argument cast to 16 bits with no range check, so 70000 would wrap to
  // 4464.
  st.wYear = static_cast<std::uint16_t>(year);
  st.wMonth = static_cast<std::uint16_t>(month);
  st.wDay = static_cast<std::uint16_t>(day);
  st.wHour = static_cast<std::uint16_t>(hour);
  st.wMinute = static_cast<std::uint16_t>(minute);
  st.wSecond = static_cast<std::uint16_t>(second);
  st.wMilliseconds = static_cast<std::uint16_t>(milliseconds);
  return st;
}
