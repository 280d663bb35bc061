// The grid's HTML table, wrapped as the report file holds it (UTF-16LE behind a byte-order
// mark), compared byte for byte.
#include <string>

#include "tests/app/GridTestSupport.h"

namespace {

using Grid = CBrevindGridCtrl;

// The test adds the page head and tail around ExportToHTML's output, which is the way the report
// file holds them.
const char16_t kReportHead[] =
    u"<html><head><title>Zelqor Quillon Converter Report</title></head><body>";
const char16_t kReportTail[] = u"</body></html>";

// The header row ExportToHTML writes first, with one TH per column. Its closing </TR> has no
// leading space, while the closing tag of a data row does.
const char16_t kTableHead[] =
    u"<TABLE BORDER=1>\r\n"
    u" <TR>\r\n"
    u"  <TH>S.No.</TH>\r\n"
    u"  <TH>Item Type</TH>\r\n"
    u"  <TH>Attachment</TH>\r\n"
    u"  <TH>To</TH>\r\n"
    u"  <TH>From</TH>\r\n"
    u"  <TH>Subject</TH>\r\n"
    u"  <TH>Date/Time</TH>\r\n"
    u"</TR>\r\n";

// Encodes the text as UTF-16LE behind the FF FE mark. Each unit becomes two bytes, low byte first:
// U+5C71 gives 71 5C.
std::string ReportBytes(const std::u16string& text) {
  std::string bytes = "\xFF\xFE";
  for (char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

// Builds a row from seven texts in column order. The serial-number cell also gets the
// normal-priority image.
GridRow Row(std::u16string number, std::u16string type, std::u16string attachment,
            std::u16string to, std::u16string from, std::u16string subject, std::u16string date) {
  GridRow row;
  const std::u16string texts[] = {number, type, attachment, to, from, subject, date};
  for (int col = 0; col < kGridColumnCount; ++col) row.cells[col].text = texts[col];
  row.cells[Grid::kSerialNo].image = Grid::kImageNormalPriority;
  return row;
}

class GridExportTest : public GridWindowTest {
 protected:
  // Places the grid's table between the page head and tail and returns the file's bytes.
  std::string ExportedReport() {
    WString text(kReportHead);
    m_grid->ExportToHTML(text);
    text += kReportTail;
    return ReportBytes(text);
  }
};

TEST_F(GridExportTest, ReportHoldsDisplayedRowsEscapedInDisplayOrder) {
  m_grid->AddRow(Row(u"1", u"Email", u"Yes", u"Zo\u00eb \u00dcnal <zoe@example.com>",
                     u"\u5c71\u7530 <yamada@example.jp>", u"a<b>&c \"q\" 'a'",
                     u"05/03/2021 14:07:09"));
  m_grid->AddRow(Row(u"2", u"Contact", u"", u"", u"", u"<script>alert(1)</script>", u""));
  m_grid->AddRow(Row(u"3", u"Email", u"", u"x", u"hidden@example.com", u"m", u"x"));
  m_grid->SetFilterText(Grid::kFrom, u"e");  // hides row 2, whose From is empty
  ClickHeader(Grid::kSubject);
  ClickHeader(Grid::kSubject);  // descending: "m", then "a<b>..."

  // Empty cells become &nbsp;, and < and > become &lt; and &gt;. An ampersand and both kinds of
  // quote pass through unchanged.
  const std::u16string expected = std::u16string(kReportHead) + kTableHead +
                                  u" <TR>\r\n"
                                  u"  <TD>3</TD>\r\n"
                                  u"  <TD>Email</TD>\r\n"
                                  u"  <TD>&nbsp;</TD>\r\n"
                                  u"  <TD>x</TD>\r\n"
                                  u"  <TD>hidden@example.com</TD>\r\n"
                                  u"  <TD>m</TD>\r\n"
                                  u"  <TD>x</TD>\r\n"
                                  u" </TR>\r\n"
                                  u" <TR>\r\n"
                                  u"  <TD>1</TD>\r\n"
                                  u"  <TD>Email</TD>\r\n"
                                  u"  <TD>Yes</TD>\r\n"
                                  u"  <TD>Zo\u00eb \u00dcnal &lt;zoe@example.com&gt;</TD>\r\n"
                                  u"  <TD>\u5c71\u7530 &lt;yamada@example.jp&gt;</TD>\r\n"
                                  u"  <TD>a&lt;b&gt;&c \"q\" 'a'</TD>\r\n"
                                  u"  <TD>05/03/2021 14:07:09</TD>\r\n"
                                  u" </TR>\r\n"
                                  u"</TABLE>\r\n" +
                                  kReportTail;
  EXPECT_EQ(ExportedReport(), ReportBytes(expected));

  // A script in a subject stays text: with every filter cleared its row is written escaped.
  m_grid->ClearAllFilters();
  const std::string all = ExportedReport();
  // substr(2) drops the byte-order mark, so the fragment can be found anywhere inside the report.
  EXPECT_NE(
      all.find(ReportBytes(u"  <TD>&lt;script&gt;alert(1)&lt;/script&gt;</TD>\r\n").substr(2)),
      std::string::npos);
  // No unescaped "<script" is left anywhere in the report.
  EXPECT_EQ(all.find(ReportBytes(u"<script").substr(2)), std::string::npos);
  // Characters beyond ASCII are two bytes each, low byte first: U+00EB, U+5C71.
  EXPECT_NE(all.find(std::string("Z\0o\0\xEB\0", 6)), std::string::npos);
  EXPECT_NE(all.find(std::string("\x71\x5C\x30\x75", 4)), std::string::npos);
}

// A single row gives 10 header lines, 9 row lines and 1 closing line: 20 in all.
TEST_F(GridExportTest, OneRowMakesTwentyLinesAndAFilterHidingAllLeavesTheHead) {
  m_grid->AddRow(Row(u"1", u"Email", u"", u"", u"bob", u"s", u""));
  // ExportToHTML appends to the string it is given, so starting from an empty string yields the
  // bare table.
  WString table;
  m_grid->ExportToHTML(table);
  int lines = 0;
  for (char16_t c : table) lines += c == u'\n';
  EXPECT_EQ(lines, 20);

  // A filter that no row matches leaves only the header row and the closing tag.
  m_grid->SetFilterText(Grid::kFrom, u"nobody");
  WString head;
  m_grid->ExportToHTML(head);
  EXPECT_EQ(head, std::u16string(kTableHead) + u"</TABLE>\r\n");
}

}  // namespace
