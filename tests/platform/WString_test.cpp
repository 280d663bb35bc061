/*
 * Tests WString's index-based searching and cutting, Replace, comparing without case, and the
 * UTF-8 round trip.
 */
#include "platform/WString.h"

#include <gtest/gtest.h>

namespace {

TEST(WString, SearchesAndCutsLikeTheDesignsStringClass) {
  const WString s(u"2014-05-12T09:30:00");
  // Indexes start at 0 and -1 means not found. A start of 5 skips the dash at 4 and finds the one
  // at 7.
  EXPECT_EQ(s.Find(u'T'), 10);
  EXPECT_EQ(s.Find(u"X"), -1);
  EXPECT_EQ(s.Find(u"-", 5), 7);
  EXPECT_EQ(s.Left(10), u"2014-05-12");
  EXPECT_EQ(s.Mid(11), u"09:30:00");
  EXPECT_EQ(s.Mid(11, 2), u"09");
  EXPECT_EQ(s.Right(2), u"00");
  // Counts or starts out of range give an empty string.
  EXPECT_EQ(s.Left(-1), u"");
  EXPECT_EQ(s.Mid(100), u"");
  EXPECT_EQ(s.ReverseFind(u':'), 16);
}

TEST(WString, ReplacesEveryOccurrenceAndComparesWithoutCase) {
  WString path(u"C:\\Tmp\\x.tmp.tmp");
  EXPECT_EQ(path.Replace(u".tmp", u".html"), 2);
  EXPECT_EQ(path, u"C:\\Tmp\\x.html.html");
  EXPECT_EQ(WString(u"Inbox.OLM").CompareNoCase(u"inbox.olm"), 0);
  // Comparing without case folds accented letters too.
  EXPECT_EQ(WString(u"ÉTÉ").CompareNoCase(u"été"), 0);
  EXPECT_LT(WString(u"a").CompareNoCase(u"B"), 0);
  EXPECT_EQ(WString::FromUtf8("Zoë").ToUtf8(), "Zoë");
}

}  // namespace
