#include "archive/XmlNestingCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "ReaderTestSupport.h"
#include "tools/fixture/OlmArchiveBuilder.h"

namespace {

std::string Repeat(std::string_view piece, std::size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

std::string Nested(int depth) {
  return Repeat("<a>", depth) + Repeat("</a>", depth);
}

std::string WithAttributes(int count) {
  std::string xml = "<r";
  for (int i = 0; i < count; ++i) xml += " a" + std::to_string(i) + "=\"v\"";
  return xml + "/>";
}

// The edges of each limit as an entry of the archive meets them, and the costly entries they
// keep from the XML library: each refusal is a failed parse.
TEST(XmlLimits, EntriesAtEachLimitParseAndOneMoreIsRefused) {
  const struct {
    const char* what;
    std::string xml;
    bool parses;
  } cases[] = {
      {"100 levels", Nested(kMaxXmlDepth), true},
      {"101 levels", Nested(kMaxXmlDepth + 1), false},
      {"100 attributes", WithAttributes(kMaxXmlAttributes), true},
      {"101 attributes", WithAttributes(kMaxXmlAttributes + 1), false},
      {"200,000 attributes on one element", WithAttributes(200000), false},
      {"999 levels, then 3 million empty elements",
       Repeat("<a>", 999) + Repeat("<b/>", 3000000) + Repeat("</a>", 999), false},
      {"3 million empty elements under a flat root", "<r>" + Repeat("<b/>", 3000000) + "</r>",
       false},
  };
  for (const auto& c : cases) {
    COlmItemReader reader;
    EXPECT_EQ(ParseXml(reader, c.xml), c.parses) << c.what;
  }
}

// Every node the library makes counts against the node limit, attributes included; end tags and
// the white space between elements make none.
TEST(XmlLimits, EveryKindOfNodeCountsTowardsTheNodeLimit) {
  const std::string fiveNodes = "<r>\n  text<!-- c --><a/>\n  <![CDATA[x]]></r>";
  const XmlLimits five{.maxNodes = 5};
  EXPECT_EQ(CheckXmlLimits(fiveNodes, TIXML_ENCODING_UNKNOWN, five), XmlCheckResult::kWithinLimits);
  for (const std::string& sixNodes : {"<?xml version=\"1.0\"?>" + fiveNodes,
                                      "<r k=\"v\"" + fiveNodes.substr(2), fiveNodes + "<!x>"}) {
    EXPECT_EQ(CheckXmlLimits(sixNodes, TIXML_ENCODING_UNKNOWN, five), XmlCheckResult::kTooManyNodes)
        << sixNodes;
  }

  const std::string atLimit = "<r>" + Repeat("<b/>", kMaxXmlNodes - 1) + "</r>";
  EXPECT_EQ(CheckXmlLimits(atLimit, TIXML_ENCODING_UNKNOWN), XmlCheckResult::kWithinLimits);
  const std::string beyond = "<r>" + Repeat("<b/>", kMaxXmlNodes) + "</r>";
  EXPECT_EQ(CheckXmlLimits(beyond, TIXML_ENCODING_UNKNOWN), XmlCheckResult::kTooManyNodes);
}

// A contacts entry of the real form, as large as a big address book makes it, stays well within
// every limit.
TEST(XmlLimits, LargeRealContactsEntryParses) {
  OlmItemXml items(7);
  const std::string xml = items.Contacts(5000);
  ASSERT_GT(xml.size(), 8'000'000u);
  COlmItemReader reader;
  ASSERT_TRUE(ParseXml(reader, xml));
  int contacts = 0;
  for (const TiXmlElement* c = Root(reader)->FirstChildElement(); c != nullptr;
       c = c->NextSiblingElement()) {
    ++contacts;
  }
  EXPECT_EQ(contacts, 5000);
}

// Character references above 127 become UTF-8 in an entry that is UTF-8 throughout, whatever it
// declares; an entry that is not keeps the single-byte reading and still parses.
TEST(XmlEncoding, Utf8EntriesAreReadInUtf8Mode) {
  const struct {
    const char* what;
    std::string xml;
    const char* text;
  } cases[] = {
      {"decimal reference", "<r>caf&#233;</r>", "caf\xC3\xA9"},
      {"reference beyond the 16-bit range", "<r>&#x1F600; smile</r>", "\xF0\x9F\x98\x80 smile"},
      {"single-byte declaration over UTF-8",
       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>\xC3\xBC &#252;</r>",
       "\xC3\xBC \xC3\xBC"},
      {"not UTF-8: single-byte reading", "<r>caf\xE9 &#233;</r>", "caf\xE9 \xE9"},
  };
  for (const auto& c : cases) {
    COlmItemReader reader;
    ASSERT_TRUE(ParseXml(reader, c.xml)) << c.what;
    EXPECT_STREQ(Root(reader)->GetText(), c.text) << c.what;
  }
}

// In UTF-8 mode the library skips U+FFFF before the root as white space; the check reads the
// entry in the same mode, so nesting behind it is counted.
TEST(XmlEncoding, NestingCheckReadsInTheModeOfTheParse) {
  const std::string noncharacter = "\xEF\xBF\xBF";
  COlmItemReader reader;
  ASSERT_TRUE(ParseXml(reader, noncharacter + Nested(kMaxXmlDepth)));
  EXPECT_STREQ(Root(reader)->Value(), "a");
  reader.ClearDocument();
  EXPECT_FALSE(ParseXml(reader, noncharacter + Nested(kMaxXmlDepth + 1)));
}

}  // namespace
