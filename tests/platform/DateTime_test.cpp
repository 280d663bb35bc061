/*
 * Tests the date and time helpers against fixed points. They convert between SYSTEMTIME fields and
 * FILETIME ticks counted from 1601, refuse fields out of range, parse text dates, and map local
 * wall-clock times to UTC under named zones. They also format times with strftime-style patterns.
 * FileTimeToTicks turns results into plain counts so that moments compare exactly.
 */
#include "platform/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>

#include "support/ScopedTimeZone.h"
#include "support/SystemTimes.h"

namespace {

TEST(FileTime, ConvertsBothWaysAtKnownPoints) {
  FILETIME ft;
  ASSERT_TRUE(SystemTimeToFileTime(MakeSystemTime(1601, 1, 1), ft));
  // 1601-01-01 is tick zero, and 1970-01-01 lands exactly on kTicksTo1970.
  EXPECT_EQ(FileTimeToTicks(ft), 0u);
  ASSERT_TRUE(SystemTimeToFileTime(MakeSystemTime(1970, 1, 1), ft));
  EXPECT_EQ(FileTimeToTicks(ft), kTicksTo1970);
  ASSERT_TRUE(SystemTimeToFileTime(MakeSystemTime(2014, 5, 12, 9, 30, 0), ft));
  // 1399887000 seconds after 1970 is 2014-05-12 09:30 UTC, at kTicksPerSecond ticks each.
  EXPECT_EQ(FileTimeToTicks(ft), kTicksTo1970 + 1399887000ULL * kTicksPerSecond);

  SYSTEMTIME back;
  // 1234 * 10000 ticks is 1.234 s, so the seconds field rolls to 1 and milliseconds to 234.
  ASSERT_TRUE(FileTimeToSystemTime(TicksToFileTime(FileTimeToTicks(ft) + 1234 * 10000), back));
  EXPECT_EQ(back.wYear, 2014);
  EXPECT_EQ(back.wMonth, 5);
  EXPECT_EQ(back.wDay, 12);
  EXPECT_EQ(back.wDayOfWeek, 1);  // a Monday
  EXPECT_EQ(back.wHour, 9);
  EXPECT_EQ(back.wMinute, 30);
  EXPECT_EQ(back.wSecond, 1);
  EXPECT_EQ(back.wMilliseconds, 234);
}

TEST(FileTime, RefusesFieldsOutOfRange) {
  FILETIME ft;
  // Rejected: a year before 1601, February 29 in a non-leap year, month 13 and hour 24. The leap
  // day in 2024 is accepted.
  EXPECT_FALSE(SystemTimeToFileTime(MakeSystemTime(1600, 12, 31), ft));
  EXPECT_FALSE(SystemTimeToFileTime(MakeSystemTime(2023, 2, 29), ft));
  EXPECT_TRUE(SystemTimeToFileTime(MakeSystemTime(2024, 2, 29), ft));
  EXPECT_FALSE(SystemTimeToFileTime(MakeSystemTime(2024, 13, 1), ft));
  EXPECT_FALSE(SystemTimeToFileTime(MakeSystemTime(2024, 1, 1, 24), ft));
  SYSTEMTIME st;
  // A tick count with the top bit set cannot be turned back into fields.
  EXPECT_FALSE(FileTimeToSystemTime(TicksToFileTime(1ULL << 63), st));
}

TEST(ParseDateTime, AcceptsDateAndTimeFormsAndRefusesTheRest) {
  struct Case {
    const char16_t* text;
    bool ok;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  };
  // Accepted forms: "-" or "/" between date parts, one-digit fields, surrounding blanks, and an
  // optional time, seconds and fraction. Rejected: a zone suffix, an impossible day, hour 25,
  // day-first order, empty text and an hour without minutes.
  const Case cases[] = {
      {u"2014-05-12 09:30:00", true, 2014, 5, 12, 9, 30, 0},
      {u"2014/05/12 09:30", true, 2014, 5, 12, 9, 30, 0},
      {u"  2014-5-2 9:05:07  ", true, 2014, 5, 2, 9, 5, 7},
      {u"2014-05-12", true, 2014, 5, 12, 0, 0, 0},
      {u"2014-05-12 09:30:00.250", true, 2014, 5, 12, 9, 30, 0},
      {u"2014-05-12 09:30:00Z", false},
      {u"2014-02-30 00:00:00", false},
      {u"2014-05-12 25:00:00", false},
      {u"12/05/2014", false},
      {u"", false},
      {u"not a date", false},
      {u"2014-05-12 09", false},
  };
  for (const auto& c : cases) {
    const auto parsed = ParseDateTime(c.text);
    ASSERT_EQ(parsed.has_value(), c.ok) << WString(c.text).ToUtf8();
    if (!c.ok) continue;
    EXPECT_EQ(parsed->wYear, c.y);
    EXPECT_EQ(parsed->wMonth, c.mo);
    EXPECT_EQ(parsed->wDay, c.d);
    EXPECT_EQ(parsed->wHour, c.h);
    EXPECT_EQ(parsed->wMinute, c.mi);
    EXPECT_EQ(parsed->wSecond, c.s);
  }
  // ".25" is read as a fraction of a second, 250 ms, not as a count of 25 ms.
  EXPECT_EQ(ParseDateTime(u"2014-05-12 09:30:00.25")->wMilliseconds, 250);
}

TEST(ParseDate, AcceptsADateAloneAndRefusesTheRest) {
  const auto parsed = ParseDate(u" 2014/5/12 ");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->wYear, 2014);
  EXPECT_EQ(parsed->wMonth, 5);
  EXPECT_EQ(parsed->wDay, 12);
  // The weekday is filled in: 1 for this Monday.
  EXPECT_EQ(parsed->wDayOfWeek, 1);
  EXPECT_EQ(parsed->wHour, 0);
  // Any time part is refused, even midnight, as are an impossible day, a missing day, trailing
  // text and the year 0099.
  for (const char16_t* text : {u"2014-05-12 00:00", u"2014-05-12 09:30:00", u"2014-02-30",
                               u"2014-05", u"", u"0099-01-01", u"2014-05-12x"}) {
    EXPECT_FALSE(ParseDate(text)) << WString(text).ToUtf8();
  }
}

TEST(LocalTime, ALocalWallClockTimeGoesBackToTheMomentItNames) {
  const struct {
    const char* zone;
    SYSTEMTIME local;
    std::optional<SYSTEMTIME> utc;
  } cases[] = {
      {"Asia/Tokyo", MakeSystemTime(2014, 5, 12), MakeSystemTime(2014, 5, 11, 15)},
      {"America/Denver", MakeSystemTime(2014, 5, 12), MakeSystemTime(2014, 5, 12, 6)},
      {"America/Denver", MakeSystemTime(2014, 1, 12, 9, 30, 5, 250),
       MakeSystemTime(2014, 1, 12, 16, 30, 5, 250)},
      // 02:30 does not exist on the day the clocks go forward; it is taken as 03:30 summer time.
      {"America/Denver", MakeSystemTime(2014, 3, 9, 2, 30), MakeSystemTime(2014, 3, 9, 9, 30)},
      {"UTC", MakeSystemTime(1601, 1, 1), MakeSystemTime(1601, 1, 1)},
      {"Asia/Tokyo", MakeSystemTime(1601, 1, 1), std::nullopt},
      {"UTC", MakeSystemTime(2014, 2, 30), std::nullopt},
  };
  for (const auto& c : cases) {
    // ScopedTimeZone sets each case's zone for that iteration only.
    ScopedTimeZone zone(c.zone);
    FILETIME ft;
    // Success must match whether a UTC moment is expected. Tokyo midnight on 1601-01-01 falls
    // before tick zero in UTC, so it fails, while the same time in UTC succeeds.
    ASSERT_EQ(LocalSystemTimeToFileTime(c.local, ft), c.utc.has_value()) << c.zone;
    if (!c.utc) continue;
    FILETIME expected;
    ASSERT_TRUE(SystemTimeToFileTime(*c.utc, expected));
    EXPECT_EQ(FileTimeToTicks(ft), FileTimeToTicks(expected)) << c.zone;
  }
}

TEST(FormatDateTime, WritesTheLogTimeStamp) {
  SYSTEMTIME st = MakeSystemTime(2014, 5, 12, 13, 5, 9);
  EXPECT_EQ(FormatDateTime(st, "%b-%d-%Y(%I-%M-%S-%p)"), u"May-12-2014(01-05-09-PM)");
  st = MakeSystemTime(2026, 12, 1, 0, 0, 0);
  EXPECT_EQ(FormatDateTime(st, "%b-%d-%Y(%I-%M-%S-%p)"), u"Dec-01-2026(12-00-00-AM)");
  // %y gives the two-digit year and %% a literal percent sign.
  EXPECT_EQ(FormatDateTime(st, "%d/%m/%y 100%%"), u"01/12/26 100%");
}

TEST(LocalTime, FollowsTheProcessTimeZone) {
  ::setenv("TZ", "IST-5:30", 1);  // +05:30, no daylight saving; needs no zone database
  ::tzset();
  FILETIME ft;
  ASSERT_TRUE(SystemTimeToFileTime(MakeSystemTime(2014, 5, 12, 9, 30, 0), ft));
  SYSTEMTIME local;
  ASSERT_TRUE(FileTimeToLocalSystemTime(ft, local));
  // 09:30 UTC plus 5:30 gives 15:00 local.
  EXPECT_EQ(local.wHour, 15);
  EXPECT_EQ(local.wMinute, 0);
  ::unsetenv("TZ");
  ::tzset();
  const SYSTEMTIME now = GetCurrentLocalTime();
  EXPECT_GE(now.wYear, 2024);
  // The current local time carries no milliseconds.
  EXPECT_EQ(now.wMilliseconds, 0);
}

}  // namespace
