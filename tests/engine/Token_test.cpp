/*
 * Tests how CToken splits a path on "/" and how FolderIconOfComponent picks an icon from a folder
 * name. The Split helper asks HasMoreTokens(0) before each NextToken. The second test shows that
 * calling NextToken first gives different results.
 */
#include "engine/Token.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/FolderIcons.h"

namespace {

// Every expectation in the first test depends on this ask-then-take order.
std::vector<WString> Split(const WString& text) {
  CToken token(text);
  token.SetSeparator(u"/");
  std::vector<WString> parts;
  while (token.HasMoreTokens(0)) parts.push_back(token.NextToken());
  return parts;
}

TEST(Token, SplitsPathsIntoTheTreeBuildersComponents) {
  using V = std::vector<WString>;
  // Through this loop a text with no separator yields nothing. A trailing separator does yield a
  // last, empty part.
  EXPECT_EQ(Split(u"abc"), V{});
  EXPECT_EQ(Split(u"a/b"), (V{u"a", u"b"}));
  EXPECT_EQ(Split(u"a/b/"), (V{u"a", u"b", u""}));
  EXPECT_EQ(Split(u"/a"), (V{u"", u"a"}));
  // Doubled separators are not merged; the empty part between them is kept.
  EXPECT_EQ(Split(u"a//b"), (V{u"a", u"", u"b"}));
  EXPECT_EQ(Split(u""), V{});
  EXPECT_EQ(Split(u"Local/Boîte/日本/"), (V{u"Local", u"Boîte", u"日本", u""}));
}

TEST(Token, NextTokenWithoutAskingFirstAndThePendingFlag) {
  CToken token(u"abc");
  token.SetSeparator(u"/");
  // Taken without asking first, the token comes back empty, sets m_bSplitStarted and leaves the
  // whole text pending.
  EXPECT_EQ(token.NextToken(), u"");
  EXPECT_EQ(token.m_bSplitStarted, 1);
  EXPECT_EQ(token.HasMoreTokens(1), FALSE);  // only the pending last token is left
  EXPECT_EQ(token.HasMoreTokens(0), TRUE);
  EXPECT_EQ(token.NextToken(), u"abc");
  EXPECT_EQ(token.HasMoreTokens(0), FALSE);
  // Splitting leaves m_strSource unchanged.
  EXPECT_EQ(token.m_strSource, u"abc");

  CToken blank(u"two words");  // the separator is a blank until set
  // With the default blank separator, NextToken returns the first word without asking first.
  EXPECT_EQ(blank.NextToken(), u"two");
  EXPECT_EQ(blank.NextToken(), u"words");
}

// "INBOX" maps like "Inbox", and "Contacts" and "Address Book" share 11. "Inbox2" and the empty
// name both get 10, the same icon as "Archive".
TEST(FolderIcons, MatchWithoutLetterCaseFirstRowWinning) {
  const std::pair<const char16_t*, int> cases[] = {
      {u"Inbox", 3},          {u"INBOX", 3},         {u"junk e-mail", 14},
      {u"RSS Feeds", 17},     {u"Sent Items", 7},    {u"Drafts", 2},
      {u"Deleted Items", 16}, {u"Search", 15},       {u"Calendar", 1},
      {u"Tasks", 8},          {u"Journal", 4},       {u"Notes", 5},
      {u"Contacts", 11},      {u"Address Book", 11}, {u"Outbox", 6},
      {u"Archive", 10},       {u"Inbox2", 10},       {u"", 10},
  };
  for (const auto& [name, icon] : cases) {
    EXPECT_EQ(FolderIconOfComponent(name), icon) << WString(name).ToUtf8();
  }
}

}  // namespace
