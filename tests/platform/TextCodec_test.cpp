#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Utf8Case {
  const char* label;
  std::string bytes;
  std::u16string expected;
};

const Utf8Case kUtf8Cases[] = {
    {"ascii", "abc", u"abc"},
    {"two-byte", "\xC3\xA9", u"\u00E9"},
    {"three-byte CJK", "\xE4\xB8\xAD", u"\u4E2D"},
    {"four-byte emoji", "\xF0\x9F\x98\x80", u"\U0001F600"},
    {"lone continuation", "a\x80z", u"a\uFFFDz"},
    {"overlong NUL", "\xC0\x80", u"\uFFFD\uFFFD"},
    {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
    {"truncated sequence then ascii", "\xE2\x82x", u"\uFFFDx"},
    {"truncated sequence at the end", "ab\xF0\x9F\x98", u"ab\uFFFD"},
    {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"single Latin-1 byte", "\xE9", u"\uFFFD"},
    // Longer texts, read eight bytes at a time where they are ASCII: an ill-formed sequence after
    // a well-formed start gives more units than its bytes' starts, or fewer.
    {"stray continuations after a long start",
     "Zo\xC3\xAB \xE4\xB8\xAD \xF0\x9F\x98\x80 abcdefgh\x80\xBF\x80z",
     u"Zo\u00EB \u4E2D \U0001F600 abcdefgh\uFFFD\uFFFD\uFFFDz"},
    {"bytes that start nothing amid ASCII words",
     "abcdefgh\xF8\xF9\xFA\xFB\xFC\xFD\xFE\xFFijklmnop",
     u"abcdefgh\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFDijklmnop"},
    {"well-formed again after an ill-formed sequence",
     "abcdefgh\xC0\xAFijklmnop\xE4\xB8\xAD\xE4\xB8", u"abcdefgh\uFFFD\uFFFDijklmnop\u4E2D\uFFFD"},
};

TEST(DecodeUtf8, FollowsTheSystemConverterForValidAndInvalidInput) {
  for (const auto& c : kUtf8Cases) {
    EXPECT_EQ(DecodeUtf8(c.bytes), c.expected) << c.label;
  }
}

// Valid exactly where the decoding replaces nothing.
TEST(IsValidUtf8, RefusesEverySequenceTheDecodingReplaces) {
  for (const auto& c : kUtf8Cases) {
    EXPECT_EQ(IsValidUtf8(c.bytes), c.expected.find(u'\uFFFD') == std::u16string::npos) << c.label;
  }
  EXPECT_TRUE(IsValidUtf8(""));
}

TEST(Utf8UnitCount, CountsUnitsUpToTheFirstZeroPlusTerminator) {
  EXPECT_EQ(Utf8UnitCountWithTerminator(""), 1u);
  EXPECT_EQ(Utf8UnitCountWithTerminator("abc"), 4u);
  EXPECT_EQ(Utf8UnitCountWithTerminator("\xC3\xA9"), 2u);          // one unit from two bytes
  EXPECT_EQ(Utf8UnitCountWithTerminator("\xF0\x9F\x98\x80"), 3u);  // surrogate pair
  EXPECT_EQ(Utf8UnitCountWithTerminator("\xE9"), 2u);              // one replacement
}

TEST(EncodeUtf8, RoundTripsAndReplacesUnpairedSurrogates) {
  const std::u16string text = u"Zoë 中文 \U0001F600";
  EXPECT_EQ(DecodeUtf8(EncodeUtf8(text)), text);
  EXPECT_EQ(EncodeUtf8(std::u16string(1, char16_t{0xD800})), "\xEF\xBF\xBD");
}

// A file name is any byte string: decoding and encoding again gives the same bytes, valid UTF-8
// decodes as text does, and the odd bytes show as U+FFFD.
TEST(FileName, EveryByteStringRoundTripsAndShowsOddBytesAsReplacements) {
  const struct {
    const char* label;
    std::string bytes;
    std::u16string decoded;
    std::string shown;
  } cases[] = {
      {"ascii", "Mail/a.olm", u"Mail/a.olm", "Mail/a.olm"},
      {"utf-8", "Gel\xC3\xB6scht/\xF0\x9F\x98\x80", u"Gel\u00F6scht/\U0001F600",
       "Gel\xC3\xB6scht/\xF0\x9F\x98\x80"},
      {"latin-1 byte", "Gel\xF6scht", u"Gel\xDCF6scht", "Gel\xEF\xBF\xBDscht"},
      {"truncated sequence", "a\xE4\xB8", u"a\xDCE4\xDCB8", "a\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"encoded surrogate", "\xED\xB2\x80", u"\xDCED\xDCB2\xDC80",
       "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"stray continuation", "\x80x\xFF", u"\xDC80x\xDCFF", "\xEF\xBF\xBDx\xEF\xBF\xBD"},
      {"odd bytes after a long start", "Archive/Gel\xC3\xB6scht/\xE4\xB8/\x80\x80.olm",
       u"Archive/Gel\u00F6scht/\xDCE4\xDCB8/\xDC80\xDC80.olm",
       "Archive/Gel\xC3\xB6scht/\xEF\xBF\xBD\xEF\xBF\xBD/\xEF\xBF\xBD\xEF\xBF\xBD.olm"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(DecodeFileName(c.bytes), c.decoded);
    EXPECT_EQ(EncodeFileName(DecodeFileName(c.bytes)), c.bytes);
    EXPECT_EQ(EncodeUtf8(DecodeFileName(c.bytes)), c.shown);
  }
  for (int byte = 0; byte < 256; ++byte) {
    const std::string name(1, static_cast<char>(byte));
    EXPECT_EQ(EncodeFileName(DecodeFileName(name)), name) << byte;
  }
  // Other unpaired surrogates are no bytes of a name: they encode as text does.
  EXPECT_EQ(EncodeFileName(u"\xD800" u"a" u"\xDC7F"),
            "\xEF\xBF\xBD"
            "a"
            "\xEF\xBF\xBD");
}

TEST(Cp1252, WideningThenNarrowingKeepsEveryByte) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(EncodeCp1252(DecodeCp1252(all)), all);
  EXPECT_EQ(DecodeCp1252("\x80\xE9\x9F"), u"\u20AC\u00E9\u0178");
  EXPECT_EQ(EncodeCp1252(u"\u4E2D"), "?");
}

}  // namespace
