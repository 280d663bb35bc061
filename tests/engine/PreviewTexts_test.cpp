#include "engine/PreviewTexts.h"

#include <gtest/gtest.h>

namespace {

// Only the characters that reorder or hide the name's text change: a name cannot pass for
// another file type in the attachment strip.
TEST(AttachmentStripName, ShowsReorderingAndControlCharactersAsSuch) {
  const struct {
    const char16_t* stored;
    const char16_t* shown;
  } cases[] = {
      {u"rtl\u202Egpj.exe", u"rtl\uFFFDgpj.exe"},
      {u"\u202A\u202B\u202C\u202D\u202E.txt", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD.txt"},
      {u"\u2066a\u2067b\u2068c\u2069.pdf", u"\uFFFDa\uFFFDb\uFFFDc\uFFFD.pdf"},
      {u"tab\there\nnew\rline\x01\x1F.txt", u"tab here new line  .txt"},
      {u"\u062A\u0642\u0631\u064A\u0631.pdf", u"\u062A\u0642\u0631\u064A\u0631.pdf"},
      {u"\u05D3\u05D5\u05D7 \u200Ex\u200F.docx", u"\u05D3\u05D5\u05D7 \u200Ex\u200F.docx"},
      {u"\u2029\u2065\u206A\u007F \u00A0.txt", u"\u2029\u2065\u206A\u007F \u00A0.txt"},
      {u"Bericht Q3.pdf", u"Bericht Q3.pdf"},
      {u"", u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AttachmentStripName(c.stored), WString(c.shown)) << WString(c.stored).ToUtf8();
  }
}

}  // namespace
