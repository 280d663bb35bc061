#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "archive/OlmItemReader.h"
#include "archive/XmlNestingCheck.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"
#include "support/ScopedTimeZone.h"
#include "support/SystemTimes.h"
#include "support/TempDir.h"

namespace {

// A heap copy the way extraction hands buffers over: content plus room for the zero.
char* Buffer(const std::string& content) {
  char* b = AllocateEntryBuffer(content.size() + 1);
  std::memcpy(b, content.data(), content.size());
  b[content.size()] = 'X';  // must be overwritten by the loader
  return b;
}

TEST(LoadXml, NormalisesLineEndsAndCutsAtTheFirstZero) {
  COlmItemReader reader;  // keeps white space
  const std::string crlf = "<r>a\r\nb\rc</r>";
  ASSERT_TRUE(reader.ParseXmlBuffer(Buffer(crlf), static_cast<int>(crlf.size())));
  EXPECT_STREQ(reader.m_xmlDoc.RootElement()->GetText(), "a\nb\nc");

  TiXmlDocument cut;
  ASSERT_TRUE(LoadXmlFromMemory(cut, Buffer(std::string("<r>ok</r>\0garbage<", 18)), 18));
  EXPECT_STREQ(cut.RootElement()->GetText(), "ok");
}

TEST(LoadXml, EmptyNullAndMalformedBuffersFail) {
  COlmItemReader reader;
  EXPECT_FALSE(reader.ParseXmlBuffer(Buffer(""), 0));
  EXPECT_FALSE(reader.ParseXmlBuffer(nullptr, 10));
  EXPECT_FALSE(reader.ParseXmlBuffer(Buffer("<a><b></a>"), 10));
  EXPECT_TRUE(reader.ClearDocument());
  EXPECT_FALSE(reader.ParseXmlBuffer(Buffer("<a>"), -1));
}

TEST(LoadXml, HostileNestingIsRefusedWithoutExhaustingTheStack) {
  std::string deep;
  for (int i = 0; i < 200000; ++i) deep += "<a>";
  COlmItemReader reader;
  EXPECT_FALSE(reader.ParseXmlBuffer(Buffer(deep), static_cast<int>(deep.size())));
  // Markup-like text inside comments, CDATA and attribute values does not count as nesting.
  std::string fine = "<r a=\"<x/>\"><!-- <b><b> --><![CDATA[<c><c>]]>";
  for (int i = 0; i < 500; ++i) fine += "<e/>";
  fine += "<d><d>text</d></d></r>";
  EXPECT_TRUE(reader.ParseXmlBuffer(Buffer(fine), static_cast<int>(fine.size())));
  reader.ClearDocument();
  // "/>" inside attribute values cannot hide real nesting.
  std::string hidden;
  for (int i = 0; i < 200000; ++i) hidden += "<a t=\"/>\">";
  EXPECT_FALSE(reader.ParseXmlBuffer(Buffer(hidden), static_cast<int>(hidden.size())));
}

std::string Repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// Texts in which the XML library nests elements 1500 deep although a plain reading of the markup
// sees them closed, skipped or hidden: each must be refused before the library parses it.
TEST(LoadXml, NestingHiddenFromAPlainReadingOfTheMarkupIsRefused) {
  const std::string nested = Repeat("<a>", 1500) + Repeat("</a>", 1500);
  const std::string utf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
  const struct {
    const char* what;
    std::string xml;
  } cases[] = {
      {"declaration ends at its first '>'", "<?xml >" + nested},
      {"processing instruction ends at its first '>'", "<?pi >" + nested + "?>"},
      {"end tags outside the root", Repeat("</x>", 600) + nested},
      {"quote inside an unknown node", "<r><1 '>" + nested + "'</r>"},
      {"UTF-8 lead byte takes an end tag's '<' along",
       utf8 + Repeat("<a>\xE0</a>", 1500) + Repeat("</a>", 1500)},
      {"UTF-8 lead byte takes an attribute's closing quote along",
       utf8 + Repeat("<a b=\"\xE0\"></a>\">", 1500) + Repeat("</a>", 1500)},
      {"UTF-8 lead byte steps over the zero that cuts the entry",
       utf8 + "<r>\xF0" + std::string(3, '\0') + nested + "</r>"},
      {"hex character reference runs over a comment's opening",
       "<email>&#x<!--x41;" + nested + "--></email>"},
      {"decimal character reference runs over a CDATA section's opening",
       "<email>&#<![CDATA[#65;" + nested + "]]></email>"},
      {"character reference takes an attribute's closing quote along",
       "<r a=\"&#x\"><!--\"x41;\">" + nested + "--></r>"},
  };
  for (const auto& c : cases) {
    COlmItemReader reader;
    EXPECT_FALSE(reader.ParseXmlBuffer(Buffer(c.xml), static_cast<int>(c.xml.size()))) << c.what;
  }
}

// Multi-byte characters next to the markup, in texts and attribute values, are read as the
// library reads them: nesting at the limit is accepted, one level more refused.
TEST(LoadXml, NestingLimitHoldsAroundMultiByteCharacters) {
  const std::string utf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
  const auto nested = [&](int depth) {
    return utf8 + Repeat("<a t=\"\xC3\xA9\">caf\xC3\xA9", depth) +
           Repeat("\xE2\x82\xAC</a>", depth);
  };
  COlmItemReader reader;
  const std::string atLimit = nested(kMaxXmlDepth);
  ASSERT_TRUE(reader.ParseXmlBuffer(Buffer(atLimit), static_cast<int>(atLimit.size())));
  EXPECT_STREQ(reader.m_xmlDoc.RootElement()->Attribute("t"), "\xC3\xA9");
  EXPECT_STREQ(reader.m_xmlDoc.RootElement()->GetText(), "caf\xC3\xA9");
  reader.ClearDocument();
  const std::string beyond = nested(kMaxXmlDepth + 1);
  EXPECT_FALSE(reader.ParseXmlBuffer(Buffer(beyond), static_cast<int>(beyond.size())));
}

// The library appends to what a document holds: without a fresh start the next entry would be
// read against the nodes of the one before, also against those a failed parse left.
TEST(LoadXml, EveryParseStartsFromAnEmptyDocumentAndAFailedOneLeavesNone) {
  COlmItemReader reader;
  const auto rootNames = [&] {
    std::string names;
    for (const TiXmlNode* node = reader.m_xmlDoc.FirstChild(); node; node = node->NextSibling()) {
      names += node->Value() + std::string(";");
    }
    return names;
  };
  ASSERT_TRUE(reader.ParseXmlBuffer(Buffer("<first/>"), 8));
  ASSERT_TRUE(reader.ParseXmlBuffer(Buffer("<second/>"), 9));
  EXPECT_EQ(rootNames(), "second;");
  EXPECT_FALSE(reader.ParseXmlBuffer(Buffer("<third><open>"), 13));
  EXPECT_EQ(rootNames(), "");
  ASSERT_TRUE(reader.ParseXmlBuffer(Buffer("<fourth/>"), 9));
  EXPECT_EQ(rootNames(), "fourth;");
  ASSERT_TRUE(reader.ClearDocument());
  EXPECT_EQ(rootNames(), "");
}

TEST(LoadXml, WhiteSpaceOfTextsIsKept) {
  COlmItemReader reader;
  const std::string xml = "<n>  two  blanks\n  and a line  </n>";
  ASSERT_TRUE(reader.ParseXmlBuffer(Buffer(xml), static_cast<int>(xml.size())));
  EXPECT_STREQ(reader.m_xmlDoc.RootElement()->GetText(), "  two  blanks\n  and a line  ");
}

// A date and a time joined by "T" are the wall-clock time written, in every zone; a day alone is
// its local midnight, so it shows as that day in every zone; a text that names no date gives no
// date at all and leaves the value alone.
TEST(OlmDate, ReadsDatesAsWrittenAndMakesNoneUp) {
  const auto utc = [](int y, int mo, int d, int h) -> std::optional<SYSTEMTIME> {
    return MakeSystemTime(y, mo, d, h);
  };
  const struct {
    const char* zone;
    const char16_t* text;
    std::optional<SYSTEMTIME> utc;  // the FILETIME's date and time; none when no date is given
  } cases[] = {
      {"Asia/Tokyo", u"2014-05-12T09:30:00", MakeSystemTime(2014, 5, 12, 9, 30)},
      {"America/Denver", u"2014-05-12T09:30:00", MakeSystemTime(2014, 5, 12, 9, 30)},
      {"UTC", u"2014-05-12", utc(2014, 5, 12, 0)},
      {"Asia/Tokyo", u"2014-05-12", utc(2014, 5, 11, 15)},
      {"America/Denver", u"2014-05-12", utc(2014, 5, 12, 6)},  // summer time, UTC-6
      {"America/Denver", u"2014-01-12", utc(2014, 1, 12, 7)},  // winter time, UTC-7
      {"America/Denver", u" 2014/01/12 T ", utc(2014, 1, 12, 7)},
      {"Asia/Tokyo", u"2014-05-12 09:30:00", std::nullopt},  // a time, but no "T"
      {"Asia/Tokyo", u"garbageTgarbage", std::nullopt},
      {"Asia/Tokyo", u"not a date", std::nullopt},
      {"Asia/Tokyo", u"", std::nullopt},
      {"Asia/Tokyo", u"2014-02-30", std::nullopt},
      {"Asia/Tokyo", u"2014-05-12T25:00:00", std::nullopt},
      {"Asia/Tokyo", u"1500-01-01T00:00:00", std::nullopt},  // before any FILETIME
      {"Asia/Tokyo", u"1601-01-01", std::nullopt},           // its midnight is still 1600 in UTC
  };
  COlmItemReader reader;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + WString(c.text).ToUtf8());
    ScopedTimeZone zone(c.zone);
    const FILETIME untouched = TicksToFileTime(42);
    FILETIME ft = untouched;
    const FILETIME* result = reader.OlmDateToFileTime(&ft, c.text);
    if (!c.utc) {
      EXPECT_EQ(result, nullptr);
      EXPECT_EQ(FileTimeToTicks(ft), FileTimeToTicks(untouched));
      continue;
    }
    ASSERT_EQ(result, &ft);
    FILETIME expected;
    ASSERT_TRUE(SystemTimeToFileTime(*c.utc, expected));
    EXPECT_EQ(FileTimeToTicks(ft), FileTimeToTicks(expected));
    // A day alone shows as that day at midnight in the zone that reads it.
    if (WString(c.text).Find(u':') < 0) {
      SYSTEMTIME local;
      ASSERT_TRUE(FileTimeToLocalSystemTime(ft, local));
      EXPECT_EQ(local.wDay, 12);
      EXPECT_EQ(local.wHour, 0);
    }
  }
}

TEST(Utf8ToCString, DecodesUtf8AndTakesSingleBytesFromTheAnsiCodePage) {
  COlmItemReader reader;
  struct Case {
    const char* text;
    std::u16string expected;
  };
  const Case cases[] = {
      {"abc", u"abc"},
      {"\xC3\xA9", u"\u00E9"},
      {"\xE9", u"\u00E9"},
      {"caf\xE9 \x80", u"caf\u00E9 \u20AC"},
      {"\xE4\xB8\xAD\xF0\x9F\x98\x80", u"\u4E2D\U0001F600"},
      {"", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(reader.Utf8ToCString(c.text), c.expected) << c.text;
  EXPECT_EQ(reader.Utf8ToCString(nullptr), u"");
}

TEST(WriteHtmlBody, WritesUtf16LittleEndianWithByteOrderMark) {
  TempDir dir;
  COlmItemReader reader;
  OlmMessageRecord record;
  const WString path = WString::FromUtf8(dir.File("body.html"));
  ASSERT_TRUE(reader.WriteHtmlBodyFile(path, &record));
  EXPECT_EQ(std::filesystem::file_size(dir.File("body.html")), 2u);

  record.htmlBody = "<b>Hi</b>";  // 9 bytes
  ASSERT_TRUE(reader.WriteHtmlBodyFile(path, &record));
  const std::string bytes = ReadFileBytes(dir.File("body.html"));
  ASSERT_EQ(bytes.size(), 2u + 18u);
  EXPECT_EQ(bytes.substr(0, 4), std::string("\xFF\xFE<\0", 4));

  record.htmlBody = "\xE2\x82\xAC";  // one character, U+20AC
  ASSERT_TRUE(reader.WriteHtmlBodyFile(path, &record));
  EXPECT_EQ(std::filesystem::file_size(dir.File("body.html")), 4u);

  // A page that cannot be written says why.
  FileError failure = FileError::kNone;
  EXPECT_FALSE(
      reader.WriteHtmlBodyFile(WString::FromUtf8(dir.File("no/such/dir.html")), &record, &failure));
  EXPECT_EQ(failure, FileError::kBadPath);
  {
    ScopedFileSizeLimit full(0);
    EXPECT_FALSE(reader.WriteHtmlBodyFile(path, &record, &failure));
  }
  EXPECT_EQ(failure, FileError::kGeneric);  // "file too large" has no cause of its own
  EXPECT_EQ(std::filesystem::file_size(dir.File("body.html")), 4u);
}

}  // namespace
