#include "platform/HtmlText.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// The shape in which mail and note editors store a rich note: a head with a style sheet inside a
// comment, a body of paragraphs, empty inline elements and a paragraph holding only a no-break
// space.
constexpr char kEditorNote[] =
    "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\"><head><meta "
    "http-equiv=Content-Type content=\"text/html; charset=utf-8\"><style><!--\n"
    "/* Font Definitions */\n@font-face\n\t{font-family:\"Cambria Math\";\n\tpanose-1:2 4 5 3 5 4 "
    "6 3 2 4;}\np.MsoNormal, li.MsoNormal\n\t{margin:0cm;}\n--></style></head><body lang=EN-CA "
    "link=\"#0563C1\"><div class=WordSection1><p class=MsoNormal><span "
    "style='font-size:11.0pt'>This is my note<o:p></o:p></span></p><p class=MsoNormal><span "
    "style='font-size:11.0pt'><o:p>&nbsp;</o:p></span></p></div></body></html>";

TEST(HtmlToText, ShowsTheTextAReaderSees) {
  const struct {
    const char* html;
    const char* text;
  } cases[] = {
      {kEditorNote, "This is my note"},
      {"<p>one</p><p>two</p>", "one\ntwo"},
      {"<ul><li>first</li><li>second</li></ul>after", "first\nsecond\nafter"},
      {"line<br>next<BR/>last", "line\nnext\nlast"},
      {"<P>upper</P><DIV>case</DIV>", "upper\ncase"},
      {"<table><tr><td>a</td><td>b</td></tr><tr><th>c</th></tr></table>", "a b\nc"},
      {"<h1>Title</h1>text", "Title\ntext"},
      // Head, title, style sheets and scripts are not text.
      {"<html><head><title>T</title><style>p{color:red}</style></head><body>x</body></html>", "x"},
      {"<head><meta charset=utf-8>not shown</head>shown", "shown"},
      {"<head>no end<p>starts the body", "starts the body"},
      {"<script>if (a < b) alert('</p>');</script>shown", "shown"},
      {"<SCRIPT type=x>hidden</Script >shown", "shown"},
      {"<script><script>hidden</script>shown</script> too", "shown too"},
      {"a<!-- <p>hidden</p> -->b", "ab"},
      {"<!DOCTYPE html><?xml version=\"1.0\"?>text", "text"},
      {"<!--[if gte mso 9]><xml><o:x>hidden</o:x></xml><![endif]-->shown", "shown"},
      // References.
      {"&lt;b&gt; &amp; &quot;q&quot; &apos;", "<b> & \"q\" '"},
      {"&#233;&#xE9;&#XE9;&eacute;&Eacute;&euro;&hellip;", "ééééÉ€…"},
      {"a&nbsp;&nbsp;b",
       "a\xC2\xA0\xC2\xA0"
       "b"},
      {"&#0;&#xD800;&#x110000;&#99999999999999999999;",
       "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
       "\xEF\xBF\xBD"},
      {"&bogus; &amp &; &#; &#x; &#12a; AT&T", "&bogus; &amp &; &#; &#x; &#12a; AT&T"},
      {"a&#32;&#10;b", "a b"},
      // White space collapses; blocks start new lines.
      {"  a \n\t b  ", "a b"},
      {"<p>\n  indented\n</p>\n<p>\n  lines\n</p>\n", "indented\nlines"},
      {"a <b>bold</b> word", "a bold word"},
      // Markup that is text, or left open at the end.
      {"1 < 2 and 3 <= 4 > 0", "1 < 2 and 3 <= 4 > 0"},
      {"<a title=\"x>y\" href='>'>link</a>", "link"},
      {"text<span class='x", "text"},
      {"text<!-- open", "text"},
      {"a<script>alert(1)", "a"},
      // Bytes that are not UTF-8 pass as they are.
      {"caf\xE9 <b>\xFF</b>", "caf\xE9 \xFF"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(HtmlToText(c.html), c.text) << c.html;
}

std::string Repeat(const std::string& piece, std::size_t times) {
  std::string text;
  text.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

// Archives are untrusted: hostile markup ends in one pass and never gives a longer text.
TEST(HtmlToText, HostileMarkupNeverGivesALongerText) {
  std::vector<std::string> inputs = {
      Repeat("<", 200000),        Repeat("<a", 100000),         Repeat("<a href='", 50000),
      Repeat("&", 200000),        Repeat("&amp;", 40000),       Repeat("&#1114111;", 20000),
      Repeat("&#x10FFFF", 20000), Repeat("<script>", 25000),    Repeat("</script", 25000),
      Repeat("<!--", 50000),      Repeat("<br>", 50000) + "x",  Repeat("<p>x", 50000),
      Repeat("&nbsp;", 30000),    Repeat("<style><p>", 20000),  Repeat("<a =\"", 40000),
      Repeat("a&aacute", 25000),  Repeat(" \t\n", 60000) + "x", Repeat("<td>", 50000) + "x",
  };
  // Random mixtures of the pieces markup is made of.
  const std::vector<std::string> pieces = {
      "<",    ">",    "</",   "&",    ";",      "#",     "#x",    "10FFFF", "0",
      "p",    "br",   "li",   "head", "script", "style", "title", "amp",    "nbsp",
      "=",    "'",    "\"",   " ",    "\n",     "!--",   "--",    "?",      "x",
      "\xC2", "\xA0", "\xE9", "td",   "/",      "body",  "!",     "-->",    "hellip"};
  std::mt19937 random(20);
  for (int i = 0; i < 3000; ++i) {
    std::string input;
    const int length = static_cast<int>(random() % 60);
    for (int k = 0; k < length; ++k) input += pieces[random() % pieces.size()];
    inputs.push_back(input);
  }
  for (const std::string& input : inputs) {
    EXPECT_LE(HtmlToText(input).size(), input.size()) << input.substr(0, 80);
  }
  EXPECT_EQ(HtmlToText(Repeat("&amp;", 40000)), Repeat("&", 40000));
  EXPECT_EQ(HtmlToText(Repeat("<br>", 50000) + "x"), Repeat("\n", 50000) + "x");
}

}  // namespace
