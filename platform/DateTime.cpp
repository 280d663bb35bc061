/*
 * Converts between SYSTEMTIME fields and FILETIME tick counts, in UTC and through the C library's
 * local zone, parses year-month-day dates with an optional time, and formats a SYSTEMTIME through
 * a small percent-code pattern. Dates become day counts since 1970-01-01 by the civil day
 * algorithm, then move by the 134774 days between 1601 and 1970 to reach FILETIME's day zero.
 * Local conversions pass through time_t with localtime_r and mktime, so they follow the process
 * time zone.
 */
#include "platform/DateTime.h"

#include <array>
#include <cstdio>
#include <ctime>

namespace {

// Milliseconds are worth 10000 ticks below, so a tick is 100 ns and a second 10,000,000 ticks.
constexpr std::uint64_t kTicksPerDay = 86400ULL * kTicksPerSecond;
// Days from 1601-01-01 to 1970-01-01.
constexpr std::int64_t kDays1601To1970 = 134774;

// Indexed by month minus one; FormatDateTime maps an out-of-range month to index 0.
constexpr std::array<const char*, 12> kMonthShort = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<const char*, 12> kMonthLong = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
// Index 0 is Sunday, matching tm_wday and the weekdays computed in this file.
constexpr std::array<const char*, 7> kDayShort = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 7> kDayLong = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                 "Thursday", "Friday", "Saturday"};

// Gregorian rule: 1900 is not a leap year, 2000 is.
bool IsLeap(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// m must be 1 to 12; every caller here checks the month first, relying on && to stop before this
// call.
int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Counts years from March, so the leap day ends the shifted year and no table of month lengths
  // is needed.
  y -= m <= 2;
  // Floor division, so years before 0 fall into the era below instead of rounding toward zero.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  // Day of the March-based year: March 1 gives 0, January 1 gives (1530 + 2) / 5 = 306.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 719468 is the day count from 0000-03-01 to 1970-01-01; for 1970-01-01, era 4 and doe 135080
  // give 584388 + 135080 - 719468 = 0.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& y, unsigned& m, unsigned& d) {
  // Moves day zero to 0000-03-01 so the March-based arithmetic of DaysFromCivil can be reversed.
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  // Turns the March-based month index back into 1 to 12; indexes 10 and 11 are January and
  // February.
  m = mp < 10 ? mp + 3 : mp - 9;
  // January and February belong to the calendar year after their March-based year.
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

SYSTEMTIME FromTm(const std::tm& tm) {
  SYSTEMTIME st;
  st.wYear = static_cast<std::uint16_t>(tm.tm_year + 1900);
  st.wMonth = static_cast<std::uint16_t>(tm.tm_mon + 1);
  st.wDayOfWeek = static_cast<std::uint16_t>(tm.tm_wday);
  st.wDay = static_cast<std::uint16_t>(tm.tm_mday);
  st.wHour = static_cast<std::uint16_t>(tm.tm_hour);
  st.wMinute = static_cast<std::uint16_t>(tm.tm_min);
  // A leap second reported as 60 is held at 59, so the result passes the range check in
  // SystemTimeToFileTime.
  st.wSecond = static_cast<std::uint16_t>(tm.tm_sec > 59 ? 59 : tm.tm_sec);
  return st;
}

// Reads 1..maxDigits decimal digits at text[i]; advances i.
bool ReadNumber(std::u16string_view text, std::size_t& i, int maxDigits, int& value) {
  value = 0;
  int digits = 0;
  // With maxDigits 4, "20245" yields 2024 and leaves i on the 5.
  while (i < text.size() && digits < maxDigits && text[i] >= u'0' && text[i] <= u'9') {
    value = value * 10 + (text[i] - u'0');
    ++i;
    ++digits;
  }
  return digits > 0;
}

bool Expect(std::u16string_view text, std::size_t& i, char16_t c) {
  if (i < text.size() && text[i] == c) {
    ++i;
    return true;
  }
  return false;
}

void SkipBlanks(std::u16string_view text, std::size_t& i) {
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
}

// Reads a date written year, month, day, separated by "-" or "/"; advances i.
bool ReadDate(std::u16string_view text, std::size_t& i, int& year, int& month, int& day) {
  if (!ReadNumber(text, i, 4, year)) return false;
  // The month-day separator must repeat this one, so "2024-05/01" is refused.
  const char16_t sep = i < text.size() ? text[i] : u'\0';
  if (sep != u'-' && sep != u'/') return false;
  ++i;
  return ReadNumber(text, i, 2, month) && Expect(text, i, sep) && ReadNumber(text, i, 2, day);
}

// The parsed years start at 100, as the designed date parser's do.
bool IsValidDate(int year, int month, int day) {
  // Years below 100 are refused even though they can be read.
  return year >= 100 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

SYSTEMTIME MakeParsedTime(int year, int month, int day, int hour, int minute, int second,
                          int millis) {
  SYSTEMTIME st;
  st.wYear = static_cast<std::uint16_t>(year);
  st.wMonth = static_cast<std::uint16_t>(month);
  st.wDay = static_cast<std::uint16_t>(day);
  // The remainder is negative for dates before 1970; adding 11 (Thursday's 4 plus 7) keeps it
  // positive: 1969-12-31 gives (-1 + 11) % 7 = 3, Wednesday.
  st.wDayOfWeek = static_cast<std::uint16_t>(((DaysFromCivil(year, month, day) % 7) + 11) %
                                             7);  // 1970-01-01: Thu
  st.wHour = static_cast<std::uint16_t>(hour);
  st.wMinute = static_cast<std::uint16_t>(minute);
  st.wSecond = static_cast<std::uint16_t>(second);
  st.wMilliseconds = static_cast<std::uint16_t>(millis);
  return st;
}

}  // namespace

bool SystemTimeToFileTime(const SYSTEMTIME& st, FILETIME& out) {
  // The year range keeps the day count non-negative after the shift to 1601.
  if (st.wYear < 1601 || st.wYear > 30827 || st.wMonth < 1 || st.wMonth > 12 || st.wDay < 1 ||
      st.wDay > DaysInMonth(st.wYear, st.wMonth) || st.wHour > 23 || st.wMinute > 59 ||
      st.wSecond > 59 || st.wMilliseconds > 999) {
    return false;
  }
  const std::int64_t days = DaysFromCivil(st.wYear, st.wMonth, st.wDay) + kDays1601To1970;
  const std::uint64_t ticks =
      static_cast<std::uint64_t>(days) * kTicksPerDay +
      (st.wHour * 3600ULL + st.wMinute * 60ULL + st.wSecond) * kTicksPerSecond +
      st.wMilliseconds * 10000ULL;
  out = TicksToFileTime(ticks);
  return true;
}

bool FileTimeToSystemTime(const FILETIME& ft, SYSTEMTIME& out) {
  const std::uint64_t ticks = FileTimeToTicks(ft);
  // Refuses counts that would turn negative when cast to a signed day count.
  if (ticks >= (1ULL << 63)) return false;
  const auto days = static_cast<std::int64_t>(ticks / kTicksPerDay);
  const std::uint64_t rest = ticks % kTicksPerDay;
  int y;
  unsigned m, d;
  CivilFromDays(days - kDays1601To1970, y, m, d);
  out.wYear = static_cast<std::uint16_t>(y);
  out.wMonth = static_cast<std::uint16_t>(m);
  out.wDay = static_cast<std::uint16_t>(d);
  // Day 0 of the count is 1601-01-01, so adding 1 lands it on index 1, Monday.
  out.wDayOfWeek = static_cast<std::uint16_t>((days + 1) % 7);  // 1601-01-01 was a Monday
  const std::uint64_t secs = rest / kTicksPerSecond;
  out.wHour = static_cast<std::uint16_t>(secs / 3600);
  out.wMinute = static_cast<std::uint16_t>(secs / 60 % 60);
  out.wSecond = static_cast<std::uint16_t>(secs % 60);
  out.wMilliseconds = static_cast<std::uint16_t>(rest % kTicksPerSecond / 10000);
  return true;
}

bool FileTimeToLocalSystemTime(const FILETIME& ft, SYSTEMTIME& out) {
  const std::uint64_t ticks = FileTimeToTicks(ft);
  if (ticks >= (1ULL << 63)) return false;
  // The signed subtraction allows times before 1970; the division truncates toward zero.
  const auto unixSeconds = static_cast<std::time_t>(
      (static_cast<std::int64_t>(ticks) - static_cast<std::int64_t>(kTicksTo1970)) /
      static_cast<std::int64_t>(kTicksPerSecond));
  std::tm tm{};
  if (localtime_r(&unixSeconds, &tm) == nullptr) return false;
  out = FromTm(tm);
  // localtime_r works in whole seconds, so the milliseconds come straight from the ticks.
  out.wMilliseconds = static_cast<std::uint16_t>(ticks % kTicksPerSecond / 10000);
  return true;
}

bool LocalSystemTimeToFileTime(const SYSTEMTIME& st, FILETIME& out) {
  FILETIME inRange;
  // Only validates the fields; the UTC result is not used.
  if (!SystemTimeToFileTime(st, inRange)) return false;
  std::tm tm{};
  tm.tm_year = st.wYear - 1900;
  tm.tm_mon = st.wMonth - 1;
  tm.tm_mday = st.wDay;
  tm.tm_hour = st.wHour;
  tm.tm_min = st.wMinute;
  tm.tm_sec = st.wSecond;
  tm.tm_isdst = -1;  // the zone's rules decide whether summer time applies
  // mktime leaves the weekday alone only when it fails (-1 is also a valid result).
  tm.tm_wday = -1;
  const std::time_t seconds = std::mktime(&tm);
  if (tm.tm_wday < 0) return false;
  const std::int64_t ticks =
      static_cast<std::int64_t>(seconds) * static_cast<std::int64_t>(kTicksPerSecond) +
      static_cast<std::int64_t>(kTicksTo1970) + st.wMilliseconds * 10000LL;
  // A local time that falls before 1601 once the zone offset is applied is refused.
  if (ticks < 0) return false;
  out = TicksToFileTime(static_cast<std::uint64_t>(ticks));
  return true;
}

SYSTEMTIME GetCurrentLocalTime() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return FromTm(tm);
}

std::optional<SYSTEMTIME> ParseDateTime(std::u16string_view text) {
  std::size_t i = 0;
  SkipBlanks(text, i);
  int year, month, day, hour = 0, minute = 0, second = 0, millis = 0;
  if (!ReadDate(text, i, year, month, day)) return std::nullopt;
  const std::size_t afterDate = i;
  SkipBlanks(text, i);
  // A time is read only after at least one blank: "2024-05-0113:45" reads day 01, then fails the
  // end-of-text check.
  if (i < text.size() && i > afterDate) {
    if (!ReadNumber(text, i, 2, hour) || !Expect(text, i, u':') ||
        !ReadNumber(text, i, 2, minute)) {
      return std::nullopt;
    }
    if (Expect(text, i, u':')) {
      if (!ReadNumber(text, i, 2, second)) return std::nullopt;
      if (Expect(text, i, u'.')) {
        int fraction = 0;
        const std::size_t start = i;
        // Nine digits at most, so the value stays below 10^9 and fits an int.
        if (!ReadNumber(text, i, 9, fraction)) return std::nullopt;
        const std::size_t digits = i - start;
        millis = fraction;
        // Scales the fraction to milliseconds: ".5" becomes 500, ".1234567" becomes 123.
        for (std::size_t k = digits; k < 3; ++k) millis *= 10;
        for (std::size_t k = 3; k < digits; ++k) millis /= 10;
      }
    }
    SkipBlanks(text, i);
  }
  // Field ranges are checked only after the whole text has been read, and trailing text other than
  // blanks is refused.
  if (i != text.size() || !IsValidDate(year, month, day) || hour > 23 || minute > 59 ||
      second > 59) {
    return std::nullopt;
  }
  return MakeParsedTime(year, month, day, hour, minute, second, millis);
}

std::optional<SYSTEMTIME> ParseDate(std::u16string_view text) {
  std::size_t i = 0;
  SkipBlanks(text, i);
  int year, month, day;
  if (!ReadDate(text, i, year, month, day)) return std::nullopt;
  SkipBlanks(text, i);
  if (i != text.size() || !IsValidDate(year, month, day)) return std::nullopt;
  // A date alone gives midnight with no milliseconds, and the weekday is still computed.
  return MakeParsedTime(year, month, day, 0, 0, 0, 0);
}

WString FormatDateTime(const SYSTEMTIME& st, std::string_view format) {
  std::string out;
  char buf[16];
  auto put2 = [&](int v) {
    std::snprintf(buf, sizeof buf, "%02d", v);
    out += buf;
  };
  for (std::size_t i = 0; i < format.size(); ++i) {
    // A lone percent sign at the end of the pattern is copied as is.
    if (format[i] != '%' || i + 1 == format.size()) {
      out.push_back(format[i]);
      continue;
    }
    const int month = st.wMonth >= 1 && st.wMonth <= 12 ? st.wMonth - 1 : 0;
    const int weekday = st.wDayOfWeek % 7;
    switch (format[++i]) {
      case 'Y':
        std::snprintf(buf, sizeof buf, "%04d", st.wYear);
        out += buf;
        break;
      case 'y':
        put2(st.wYear % 100);
        break;
      case 'm':
        put2(st.wMonth);
        break;
      case 'd':
        put2(st.wDay);
        break;
      case 'H':
        put2(st.wHour);
        break;
      case 'I':
        // Twelve-hour clock: hour 0 shows 12, hour 13 shows 01.
        put2(st.wHour % 12 == 0 ? 12 : st.wHour % 12);
        break;
      case 'M':
        put2(st.wMinute);
        break;
      case 'S':
        put2(st.wSecond);
        break;
      case 'p':
        out += st.wHour < 12 ? "AM" : "PM";
        break;
      case 'b':
        out += kMonthShort[month];
        break;
      case 'B':
        out += kMonthLong[month];
        break;
      case 'a':
        out += kDayShort[weekday];
        break;
      case 'A':
        out += kDayLong[weekday];
        break;
      case '%':
        out.push_back('%');
        break;
      default:
        // Unknown codes are copied through with their percent sign.
        out.push_back('%');
        out.push_back(format[i]);
    }
  }
  // The text is built as narrow UTF-8 and converted once at the end.
  return WString::FromUtf8(out);
}
