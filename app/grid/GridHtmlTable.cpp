/*
 * Writes the given rows as an HTML table. The head row comes from kGridColumnNames, then there is
 * one row per id in the order passed, with each cell's text escaped by AppendCellText.
 */
#include "app/grid/GridHtmlTable.h"

namespace {

void AppendCellText(std::u16string_view text, WString& html) {
  if (text.empty()) {
    // An empty cell gets a non-breaking space instead of no content.
    html += u"&nbsp;";
    return;
  }
  for (char16_t c : text) {
    if (c == u'&') {
      html += u"&amp;";
    } else if (c == u'<') {
      html += u"&lt;";
    } else if (c == u'>') {
      html += u"&gt;";
    } else {
      html += c;
    }
  }
}

}  // namespace

void AppendGridHtmlTable(const GridRowStore& rows, const std::vector<int>& rowIds, WString& html) {
  html += u"<TABLE BORDER=1>\r\n";
  html += u" <TR>\r\n";
  for (const char16_t* name : kGridColumnNames) {
    html += u"  <TH>";
    html += name;
    html += u"</TH>\r\n";
  }
  html += u"</TR>\r\n";
  for (int id : rowIds) {
    const GridRow* row = rows.Find(id);
    // Ids the store does not hold, such as ids from before a Clear, are skipped.
    if (row == nullptr) continue;
    html += u" <TR>\r\n";
    for (const GridCell& cell : row->cells) {
      html += u"  <TD>";
      AppendCellText(cell.text, html);
      html += u"</TD>\r\n";
    }
    html += u" </TR>\r\n";
  }
  html += u"</TABLE>\r\n";
}
