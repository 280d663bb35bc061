/*
 * Feeds the item grid its cells. The table counts and reads rows in display order, mapping each
 * display index to a row id and then to the row store, so sorting and filtering reach the window
 * only through these lookups. The renderer paints from the same row and takes its text from a
 * cache keyed by row id and column, not by display index, so measured texts survive a re-sort. The
 * selected-row highlight is matched by id, and the sort column gets a tinted background.
 */
#include "app/grid/BrevindGridCells.h"

#include <wx/control.h>
#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/imaglist.h>
#include <wx/settings.h>

#include <array>

#include "app/grid/BrevindGridCtrl.h"
#include "platform/ui/WxString.h"

namespace {

// To, From and Subject show their texts centred; the other columns at the left.
constexpr std::array<bool, kGridColumnCount> kCentredColumns = {false, false, false, true,
                                                                true,  true,  false};
// Cells whose shortened text is kept: several screens of rows.
constexpr std::size_t kMaxShownTexts = 8192;

wxString SingleLine(const WString& text) {
  wxString line = ToWx(text);
  // The two-character break is replaced first, so "\r\n" becomes one space rather than two.
  line.Replace("\r\n", " ");
  line.Replace("\n", " ");
  line.Replace("\r", " ");
  return line;
}

// The theme's window colour with a faint touch of the selection colour.
wxColour SortedColumnColour() {
  constexpr double kTint = 0.07;
  const wxColour base = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
  const wxColour tint = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
  // Each channel is 7% highlight and 93% window colour: a window channel of 255 with a highlight
  // channel of 0 gives about 237.
  return wxColour(wxColour::AlphaBlend(tint.Red(), base.Red(), kTint),
                  wxColour::AlphaBlend(tint.Green(), base.Green(), kTint),
                  wxColour::AlphaBlend(tint.Blue(), base.Blue(), kTint));
}

}  // namespace

int BrevindGridTable::GetNumberRows() {
  return m_grid.GetDisplayedRowCount();
}

wxString BrevindGridTable::GetValue(int row, int col) {
  const GridRow* cells = m_grid.DisplayedRow(row);
  return cells != nullptr ? ToWx(cells->cells[col].text) : wxString();
}

wxString BrevindGridTable::GetColLabelValue(int col) {
  return ToWx(kGridColumnNames[col]);
}

const GridShownTexts::ShownText& GridShownTexts::Get(wxDC& dc, int id, int col, const WString& text,
                                                     int width) {
  // With 7 columns, row id 3 in column 2 gives key 23; the 64-bit product does not overflow for
  // any int id.
  const std::int64_t key = static_cast<std::int64_t>(id) * kGridColumnCount + col;
  const auto found = m_texts.find(key);
  // A cached entry is reused only at the same width; a new width re-ellipsizes and re-measures it
  // in place.
  if (found != m_texts.end() && found->second.width == width) return found->second;
  // At the limit the whole cache is dropped, so a reference returned by an earlier Get must not be
  // kept across a later call.
  if (m_texts.size() >= kMaxShownTexts) m_texts.clear();
  ShownText& shown = m_texts[key];
  shown.width = width;
  shown.text = wxControl::Ellipsize(SingleLine(text), dc, wxELLIPSIZE_END, width);
  shown.size = dc.GetTextExtent(shown.text);
  return shown;
}

void BrevindCellRenderer::Draw(wxGrid&, wxGridCellAttr&, wxDC& dc, const wxRect& rect, int row,
                               int col, bool) {
  const GridRow* cells = m_grid.DisplayedRow(row);
  // Selection is matched by row id, so the highlight follows its row through sorting; an index
  // with no row is never selected.
  const bool selected = cells != nullptr && m_grid.GetRowIDAt(row) == m_grid.m_selectedId;
  PaintBackground(dc, rect, col, selected);
  if (cells == nullptr) return;
  const GridCell& cell = cells->cells[col];
  wxRect area = rect;
  area.Deflate(2, 0);
  wxDCClipper clip(dc, rect);
  // An image index outside the strip draws nothing and leaves the full width to the text; a drawn
  // image is centred vertically with a 2-pixel gap before the text.
  if (cell.image >= 0 && cell.image < m_grid.m_rowImages->GetImageCount()) {
    m_grid.m_rowImages->Draw(cell.image, dc, area.x, area.y + (area.height - kGridRowImageSize) / 2,
                             wxIMAGELIST_DRAW_TRANSPARENT);
    area.x += kGridRowImageSize + 2;
    area.width -= kGridRowImageSize + 2;
  }
  if (cell.text.empty() || area.width <= 0) return;
  dc.SetFont(m_grid.GetDefaultCellFont());
  dc.SetTextForeground(
      wxSystemSettings::GetColour(selected ? wxSYS_COLOUR_HIGHLIGHTTEXT : wxSYS_COLOUR_WINDOWTEXT));
  const GridShownTexts::ShownText& shown =
      m_grid.m_shownTexts.Get(dc, m_grid.GetRowIDAt(row), col, cell.text, area.width);
  if (shown.text.empty()) return;
  // Placed as a label is: centred or at the left, centred vertically.
  const int x = kCentredColumns[col] ? (area.GetLeft() + area.GetRight() + 1 - shown.size.x) / 2
                                     : area.GetLeft();
  const int y = (area.GetTop() + area.GetBottom() + 1 - shown.size.y) / 2;
  // The DC's own DrawText measures the text again after drawing it, for a bounding box that
  // nothing here reads; its graphics context draws the same glyphs with the DC's font.
  wxGraphicsContext* context = dc.GetGraphicsContext();
  if (context != nullptr && dc.GetBackgroundMode() == wxBRUSHSTYLE_TRANSPARENT) {
    context->DrawText(shown.text, x, y);
  } else {
    dc.DrawText(shown.text, x, y);
  }
}

wxSize BrevindCellRenderer::GetBestSize(wxGrid&, wxGridCellAttr&, wxDC& dc, int row, int col) {
  const GridRow* cells = m_grid.DisplayedRow(row);
  const wxString text = cells != nullptr ? SingleLine(cells->cells[col].text) : wxString();
  dc.SetFont(m_grid.GetDefaultCellFont());
  // The extra 6 pixels are the 2-pixel deflate on each side plus the 2-pixel gap after the image;
  // the height is always one row.
  return wxSize(dc.GetTextExtent(text).x + kGridRowImageSize + 6, kGridRowHeight);
}

void BrevindCellRenderer::PaintBackground(wxDC& dc, const wxRect& rect, int col,
                                          bool selected) const {
  wxColour colour = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
  // Selection takes precedence over the sorted-column tint.
  if (selected) {
    colour = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
  } else if (col == m_grid.GetSortColumn()) {
    colour = SortedColumnColour();
  }
  dc.SetBrush(wxBrush(colour));
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.DrawRectangle(rect);
}
