// The time stamp behind the log lines of the scan's start and of the snapshot commands.
#pragma once

#include "platform/DateTime.h"
#include "platform/WString.h"

inline WString LogTimeStamp() {
  return FormatDateTime(GetCurrentLocalTime(), "%b-%d-%Y(%I-%M-%S-%p)");
}
