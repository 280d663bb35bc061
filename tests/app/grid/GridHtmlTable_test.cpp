// The report's HTML table written from the grid's rows, compared unit for unit.
#include "app/grid/GridHtmlTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/grid/GridDisplayOrder.h"
#include "support/ReportTable.h"

namespace {

// Index of the Subject column among the seven cells.
constexpr int kSubject = 5;

// Texts fill the cells from column 0 in order. The image on cell 0 checks that images never reach
// the HTML.
GridRow Row(std::vector<std::u16string> texts) {
  GridRow row;
  for (std::size_t col = 0; col < texts.size(); ++col) row.cells[col].text = texts[col];
  row.cells[0].image = 54;  // images are not exported
  return row;
}

// The output starts from "<body>" and its six characters are dropped, so only what
// AppendGridHtmlTable added is returned.
std::u16string Table(const GridRowStore& rows, const std::vector<int>& ids) {
  WString html(u"<body>");
  AppendGridHtmlTable(rows, ids, html);
  return html.substr(6);
}

TEST(GridHtmlTableTest, OneRowMakesTheTwentyLineTable) {
  GridRowStore rows;
  rows.Append(Row({u"1", u"Email", u"Yes", u"Zo\u00eb <zoe@example.com>", u"bob", u"Hi",
                   u"05/03/2021 14:07:09"}));
  // The expected output is the shared head, one TR holding seven TD lines and the closing tag,
  // with every line ending in CRLF. The angle brackets in the From text are escaped.
  const std::u16string expected = kReportTableHead +
                                  u" <TR>\r\n"
                                  u"  <TD>1</TD>\r\n"
                                  u"  <TD>Email</TD>\r\n"
                                  u"  <TD>Yes</TD>\r\n"
                                  u"  <TD>Zo\u00eb &lt;zoe@example.com&gt;</TD>\r\n"
                                  u"  <TD>bob</TD>\r\n"
                                  u"  <TD>Hi</TD>\r\n"
                                  u"  <TD>05/03/2021 14:07:09</TD>\r\n"
                                  u" </TR>\r\n"
                                  u"</TABLE>\r\n";
  const std::u16string table = Table(rows, {0});
  EXPECT_EQ(table, expected);
  // The row gives 9 lines (TR, seven TDs, /TR) and the closing tag adds 1, so kReportTableHead
  // must hold the other 10 of the 20 newlines.
  int lines = 0;
  for (char16_t c : table) lines += c == u'\n';
  EXPECT_EQ(lines, 20);
  // The table is appended: what the caller already holds stays in front of it.
  WString html(u"<body>");
  AppendGridHtmlTable(rows, {0}, html);
  EXPECT_EQ(html, u"<body>" + expected);
}

// Only "&", "<" and ">" are escaped, so a text that looks like markup or a reference reads
// back as itself.
TEST(GridHtmlTableTest, CellTextsAreWrittenAsShownWithAmpersandsAndAngleBracketsEscaped) {
  // An empty cell is written as &nbsp;. Spaces, CRLF, non-ASCII letters and surrogate pairs pass
  // through unchanged.
  const struct {
    std::u16string shown;
    std::u16string written;
  } cases[] = {
      {u"", u"&nbsp;"},
      {u"a<b>&c", u"a&lt;b&gt;&amp;c"},
      {u"&", u"&amp;"},
      {u"&lt;already&gt;", u"&amp;lt;already&amp;gt;"},
      {u"AT&amp;T", u"AT&amp;amp;T"},
      {u"<script>alert(1)</script>", u"&lt;script&gt;alert(1)&lt;/script&gt;"},
      {u"\"q\" 'a' &amp; &nbsp;", u"\"q\" 'a' &amp;amp; &amp;nbsp;"},
      {u" ", u" "},
      {u"\u5c71\u7530 \u00c9lise", u"\u5c71\u7530 \u00c9lise"},
      {u"\U0001F600 \U00010400", u"\U0001F600 \U00010400"},
      {u"line\r\nbreak", u"line\r\nbreak"},
  };
  for (const auto& c : cases) {
    GridRowStore rows;
    // Only Subject (column 5) gets the case text. Its empty neighbours in columns 4 and 6 become
    // &nbsp; cells, which anchor the search pattern around it.
    rows.Append(Row({u"1", u"", u"", u"", u"", c.shown, u""}));
    const std::u16string table = Table(rows, {0});
    EXPECT_NE(table.find(u"  <TD>&nbsp;</TD>\r\n  <TD>" + c.written + u"</TD>\r\n  <TD>&nbsp;"),
              std::u16string::npos)
        << std::string(c.written.begin(), c.written.end());
  }
}

TEST(GridHtmlTableTest, RowsFollowTheDisplayOrderAndAFilterHidingAllLeavesTheHead) {
  GridRowStore rows;
  // rows.Count() is read before each append, so the S.No. texts become "1", "2" and "3".
  for (const char16_t* subject : {u"Alpha", u"Gamma", u"Beta"}) {
    rows.Append(
        Row({std::u16string(1, u'1' + rows.Count()), u"Email", u"", u"", u"", subject, u""}));
  }
  GridDisplayOrder order(rows);
  // Two sorts on Subject make it descending: Gamma (S.No. 2), Beta (3), Alpha (1).
  order.SortByColumn(kSubject);
  order.SortByColumn(kSubject);
  const std::u16string sorted = Table(rows, order.GetRowIDs());
  // Descending by subject; the "S.No." texts keep the numbers the rows were added with.
  const std::size_t gamma = sorted.find(u"  <TD>2</TD>\r\n  <TD>Email</TD>");
  const std::size_t beta = sorted.find(u"  <TD>3</TD>\r\n  <TD>Email</TD>");
  const std::size_t alpha = sorted.find(u"  <TD>1</TD>\r\n  <TD>Email</TD>");
  // If gamma or beta were missing, npos would make the ordering checks below fail, so only alpha
  // needs an explicit check.
  ASSERT_NE(alpha, std::u16string::npos);
  EXPECT_LT(gamma, beta);
  EXPECT_LT(beta, alpha);

  // A filter that matches nothing leaves an empty id list, and the output keeps only the head and
  // the closing tag.
  order.SetFilterText(kSubject, u"nothing like it");
  EXPECT_EQ(Table(rows, order.GetRowIDs()), kReportTableHead + u"</TABLE>\r\n");
}

}  // namespace
