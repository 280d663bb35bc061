#include "app/grid/BrevindGridCtrl.h"

#include <wx/bmpbuttn.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "app/grid/GridHtmlTable.h"
#include "archive/OlmMessages.h"
#include "platform/ui/ResourceImages.h"
#include "platform/ui/WxString.h"

namespace {

struct ColumnLayout {
  int width;
  int headerImage;  // index into the header images, or kNoImage
  bool fixedWidth;
};

// Header images (bitmap 310): 12 x 13 pixels each.
constexpr int kHeaderImageSheet = 0;
constexpr int kHeaderImageExclamation = 1;
constexpr int kHeaderImageClip = 2;
constexpr int kHeaderImageFunnel = 3;
constexpr int kHeaderImageWidth = 12;
constexpr int kHeaderImageHeight = 13;

// By column, in the order of kGridColumnNames.
constexpr std::array<ColumnLayout, kGridColumnCount> kColumns = {{
    {20, kHeaderImageExclamation, true},
    {20, kHeaderImageSheet, true},
    {20, kHeaderImageClip, true},
    {150, kNoImage, false},
    {150, kNoImage, false},
    {200, kNoImage, false},
    {200, kNoImage, false},
}};
constexpr std::array<int, 3> kFilterColumns = {CBrevindGridCtrl::kTo, CBrevindGridCtrl::kFrom,
                                               CBrevindGridCtrl::kSubject};

constexpr int kRowHeaderWidth = 30;
constexpr int kRefreshIntervalMs = 100;
// Below this width a header shows its image or text without a sort arrow.
constexpr int kMinWidthForSortArrow = 40;
// The widest text of the Date/Time column, and the room its cell leaves around a text.
const char* const kWidestDate = "00/00/0000 00:00:00";
constexpr int kCellTextMargin = 8;
const char* const kFilterPrompt = "<Filter>";
const char* const kClearFiltersTip = "Clear All Filters";

// The grid's image strips are drawn on magenta, which is transparent.
std::unique_ptr<wxImageList> LoadMaskedStrip(std::string_view name, int width, int height) {
  return std::unique_ptr<wxImageList>(LoadImageStrip(name, width, height, wxColour(255, 0, 255)));
}

}  // namespace

CBrevindGridCtrl::CBrevindGridCtrl(wxWindow* parent, HWND notifyTarget)
    : wxGrid(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxBORDER_THEME),
      m_notifyTarget(notifyTarget),
      m_refreshTimer(this) {
  LoadImages();
  SetTable(new BrevindGridTable(*this), true, wxGridSelectNone);
  SetDefaultRenderer(new BrevindCellRenderer(*this));
  // Read-only, whole-row single selection: the grid's own selection stays off and the row of
  // the cursor is the selected row.
  EnableEditing(false);
  EnableDragColMove(false);
  EnableDragRowSize(false);
  EnableDragGridSize(false);
  EnableDragCell(false);
  SetCellHighlightPenWidth(0);
  SetCellHighlightROPenWidth(0);
  SetDefaultRowSize(kGridRowHeight, true);
  SetRowLabelSize(kRowHeaderWidth);
  SetGridLineColour(wxSystemSettings::GetColour(wxSYS_COLOUR_3DLIGHT));
  CreateColumns();
  CreateFilterRow();
  BindMouse();
  Bind(
      wxEVT_TIMER, [this](wxTimerEvent&) { ShowNewRows(); }, m_refreshTimer.GetId());
  m_refreshTimer.Start(kRefreshIntervalMs);
}

CBrevindGridCtrl::~CBrevindGridCtrl() {
  m_refreshTimer.Stop();
}

void CBrevindGridCtrl::LoadImages() {
  m_rowImages = LoadMaskedStrip("grid_row_images", kGridRowImageSize, kGridRowImageSize);
  m_headerImages = LoadMaskedStrip("grid_header_images", kHeaderImageWidth, kHeaderImageHeight);
}

void CBrevindGridCtrl::CreateColumns() {
  for (int col = 0; col < kGridColumnCount; ++col) {
    // A column narrower than a row is as wide as the row is high.
    SetColSize(col, std::max(kColumns[col].width, kGridRowHeight));
    if (kColumns[col].fixedWidth) DisableColResize(col);
  }
  Bind(wxEVT_GRID_COL_AUTO_SIZE, [this](wxGridSizeEvent& event) {
    if (!kColumns[event.GetRowOrCol()].fixedWidth) event.Skip();
  });
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    event.Skip();
    CallAfter(&CBrevindGridCtrl::FitDateColumn);
  });
  Bind(wxEVT_GRID_COL_SIZE, [this](wxGridSizeEvent& event) {
    event.Skip();
    if (event.GetRowOrCol() != kDateTime) CallAfter(&CBrevindGridCtrl::FitDateColumn);
  });
}

// The columns are wider than the grid of a 1024-pixel window, and the toolkit shows the
// horizontal scroll bar only while the pointer moves: the last column, Date/Time, would be cut
// off with no sign of more. It gives up width down to what its dates need while it does not fit,
// and takes its own width back as room returns.
void CBrevindGridCtrl::FitDateColumn() {
  int others = 0;
  for (int col = 0; col < kDateTime; ++col) others += GetColSize(col);
  const int room = GetGridWindow()->GetClientSize().x - others;
  const int current = GetColSize(kDateTime);
  const int own = kColumns[kDateTime].width;
  int width = current;
  if (current > room) {
    wxClientDC dc(this);
    dc.SetFont(GetDefaultCellFont());
    width = std::max(std::min(current, dc.GetTextExtent(kWidestDate).x + kCellTextMargin), room);
  } else if (current < own) {
    width = std::min(own, room);
  }
  if (width != current) SetColSize(kDateTime, width);
}

void CBrevindGridCtrl::CreateFilterRow() {
  wxWindow* header = GetGridColLabelWindow();
  for (int col : kFilterColumns) {
    auto* box = new wxTextCtrl(header, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                               wxTE_PROCESS_TAB);
    box->SetHint(kFilterPrompt);
    box->Bind(wxEVT_TEXT, &CBrevindGridCtrl::OnFilterText, this);
    box->Bind(wxEVT_KEY_DOWN, &CBrevindGridCtrl::OnFilterKey, this);
    m_filterBoxes[col] = box;
  }
  m_headerHeight = GetCharHeight() + 10;
  m_filterRowHeight = m_filterBoxes[kTo]->GetBestSize().y + 4;
  SetColLabelSize(m_headerHeight + m_filterRowHeight);

  m_clearFilters = new wxBitmapButton(GetGridCornerLabelWindow(), wxID_ANY,
                                      m_headerImages->GetBitmap(kHeaderImageFunnel),
                                      wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  m_clearFilters->SetToolTip(kClearFiltersTip);
  m_clearFilters->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ClearAllFilters(); });

  Bind(wxEVT_GRID_COL_SIZE, [this](wxGridSizeEvent& event) {
    event.Skip();
    LayoutFilterRow();
  });
  // Scrolling moves the header's contents; the boxes follow once it has repainted.
  header->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
    event.Skip();
    CallAfter(&CBrevindGridCtrl::LayoutFilterRow);
  });
  LayoutFilterRow();
}

void CBrevindGridCtrl::LayoutFilterRow() {
  const int top = m_headerHeight + 2;
  const int height = m_filterRowHeight - 4;
  for (int col : kFilterColumns) {
    const int left = CalcScrolledPosition(wxPoint(GetColLeft(col), 0)).x;
    const wxRect wanted(left + 1, top, GetColWidth(col) - 2, height);
    if (m_filterBoxes[col]->GetRect() != wanted) m_filterBoxes[col]->SetSize(wanted);
  }
  const wxSize button = m_clearFilters->GetBestSize();
  const wxRect wanted((kRowHeaderWidth - button.x) / 2, top + (height - button.y) / 2, button.x,
                      button.y);
  if (m_clearFilters->GetRect() != wanted) m_clearFilters->SetSize(wanted);
}

void CBrevindGridCtrl::BindMouse() {
  wxWindow* rowsArea = GetGridWindow();
  rowsArea->Bind(wxEVT_LEFT_DOWN, &CBrevindGridCtrl::OnLButtonDown, this);
  rowsArea->Bind(wxEVT_RIGHT_DOWN, &CBrevindGridCtrl::OnRButtonDown, this);
  rowsArea->Bind(wxEVT_LEFT_DCLICK, [](wxMouseEvent&) {});
  rowsArea->Bind(wxEVT_MOTION, &CBrevindGridCtrl::OnGridMotion, this);
  wxWindow* header = GetGridColLabelWindow();
  header->Bind(wxEVT_LEFT_DOWN, &CBrevindGridCtrl::OnHeaderMouse, this);
  header->Bind(wxEVT_LEFT_DCLICK, &CBrevindGridCtrl::OnHeaderMouse, this);
  header->Bind(wxEVT_LEFT_UP, &CBrevindGridCtrl::OnHeaderMouse, this);
  Bind(wxEVT_GRID_LABEL_LEFT_CLICK, &CBrevindGridCtrl::OnLabelLeftClick, this);
  Bind(wxEVT_GRID_COL_SORT, &CBrevindGridCtrl::OnColumnSort, this);
  Bind(wxEVT_GRID_SELECT_CELL, &CBrevindGridCtrl::OnSelectCell, this);
  Bind(wxEVT_KEY_DOWN, &CBrevindGridCtrl::OnGridKey, this);
}

int CBrevindGridCtrl::AddRow(GridRow row) {
  return m_rows.Append(std::move(row));
}

void CBrevindGridCtrl::RemoveAll() {
  RunOnUiThread([this] {
    m_rows.Clear();
    m_shownTexts.Clear();
    m_order.Reset();
    m_selectedId = -1;
    ShowDisplayOrder();
  });
}

void CBrevindGridCtrl::Invalidate() {
  RunOnUiThread([this] {
    ShowNewRows();
    Refresh();
  });
}

void CBrevindGridCtrl::ExportToHTML(WString& html) {
  ShowNewRows();
  AppendGridHtmlTable(m_rows, m_order.GetRowIDs(), html);
}

void CBrevindGridCtrl::ShowNewRows() {
  // Unsorted, new rows can only go after the ones shown.
  const bool appendedOnly = m_order.GetSortColumn() < 0;
  if (m_order.TakeNewRows()) ShowDisplayOrder(appendedOnly);
}

void CBrevindGridCtrl::SortByColumn(int col) {
  if (col < 0 || col >= kGridColumnCount) return;
  m_order.SortByColumn(col);
  SetSortingColumn(col, m_order.IsSortAscending());
  ShowDisplayOrder();
  GetGridColLabelWindow()->Refresh();
}

void CBrevindGridCtrl::SetFilterText(int col, const WString& text) {
  wxTextCtrl* box = GetFilterBox(col);
  if (box == nullptr) return;
  box->ChangeValue(ToWx(text));
  m_order.SetFilterText(col, text);
  ShowDisplayOrder();
}

void CBrevindGridCtrl::ClearAllFilters() {
  for (int col : kFilterColumns) {
    m_filterBoxes[col]->ChangeValue(wxEmptyString);
  }
  m_order.ClearFilters();
  ShowDisplayOrder();
}

wxTextCtrl* CBrevindGridCtrl::GetFilterBox(int col) const {
  return col >= 0 && col < kGridColumnCount ? m_filterBoxes[col] : nullptr;
}

const GridRow* CBrevindGridCtrl::DisplayedRow(int displayIndex) const {
  const int id = GetRowIDAt(displayIndex);
  return id < 0 ? nullptr : m_rows.Find(id);
}

// A left click: the row under the pointer becomes the selected row and the frame is asked,
// synchronously, to preview it. Clicks outside the rows send nothing.
void CBrevindGridCtrl::OnLButtonDown(wxMouseEvent& event) {
  GetGridWindow()->SetFocus();
  const int displayIndex = RowAtPoint(event.GetPosition());
  if (displayIndex < 0) return;
  const int id = GetRowIDAt(displayIndex);
  SelectDisplayedRow(displayIndex);
  if (id != -1) SendMessage(m_notifyTarget, WM_SHOW_PREVIEW, static_cast<WPARAM>(id), 0);
}

// A right click only selects the row under the pointer.
void CBrevindGridCtrl::OnRButtonDown(wxMouseEvent& event) {
  GetGridWindow()->SetFocus();
  const int displayIndex = RowAtPoint(event.GetPosition());
  if (displayIndex >= 0) SelectDisplayedRow(displayIndex);
}

// Dragging with the button down would select a range; single selection ignores it.
void CBrevindGridCtrl::OnGridMotion(wxMouseEvent& event) {
  if (!event.LeftIsDown()) event.Skip();
}

// Presses in the filter row belong to its boxes, not to the column header above them.
void CBrevindGridCtrl::OnHeaderMouse(wxMouseEvent& event) {
  if (event.LeftUp()) {
    const bool swallow = m_pressInFilterRow;
    m_pressInFilterRow = false;
    if (!swallow) event.Skip();
    return;
  }
  m_pressInFilterRow = event.GetY() >= m_headerHeight;
  if (!m_pressInFilterRow) event.Skip();
}

// The row header selects its row; column headers and the corner never select anything.
void CBrevindGridCtrl::OnLabelLeftClick(wxGridEvent& event) {
  if (event.GetRow() >= 0 && event.GetCol() < 0) SelectDisplayedRow(event.GetRow());
}

void CBrevindGridCtrl::OnColumnSort(wxGridEvent& event) {
  event.Veto();
  SortByColumn(event.GetCol());
}

void CBrevindGridCtrl::OnSelectCell(wxGridEvent& event) {
  if (m_takingRows) {
    event.Veto();
    return;
  }
  event.Skip();
  const int id = GetRowIDAt(event.GetRow());
  if (id < 0 || id == m_selectedId) return;
  m_selectedId = id;
  GetGridWindow()->Refresh();
  GetGridRowLabelWindow()->Refresh();
}

// With single selection, Shift with a cursor key moves the selection as the key alone does.
void CBrevindGridCtrl::OnGridKey(wxKeyEvent& event) {
  switch (event.GetKeyCode()) {
    case WXK_UP:
    case WXK_DOWN:
    case WXK_PAGEUP:
    case WXK_PAGEDOWN:
    case WXK_HOME:
    case WXK_END:
      event.m_shiftDown = false;
      break;
    default:
      break;
  }
  event.Skip();
}

void CBrevindGridCtrl::OnFilterText(wxCommandEvent& event) {
  for (int col : kFilterColumns) {
    if (event.GetEventObject() == m_filterBoxes[col]) {
      m_order.SetFilterText(col, FromWx(m_filterBoxes[col]->GetValue()));
    }
  }
  ShowDisplayOrder();
}

// Tab and Shift+Tab move between the filter boxes.
void CBrevindGridCtrl::OnFilterKey(wxKeyEvent& event) {
  if (event.GetKeyCode() != WXK_TAB) {
    event.Skip();
    return;
  }
  const auto count = static_cast<int>(kFilterColumns.size());
  int at = 0;
  while (at < count && m_filterBoxes[kFilterColumns[at]] != event.GetEventObject()) ++at;
  const int next = (at + (event.ShiftDown() ? count - 1 : 1)) % count;
  m_filterBoxes[kFilterColumns[next]]->SetFocus();
}

int CBrevindGridCtrl::RowAtPoint(const wxPoint& gridWindowPoint) const {
  const wxPoint unscrolled = CalcUnscrolledPosition(gridWindowPoint);
  const int row = YToRow(unscrolled.y);
  return row >= 0 && row < GetDisplayedRowCount() ? row : -1;
}

void CBrevindGridCtrl::SelectDisplayedRow(int displayIndex) {
  m_selectedId = GetRowIDAt(displayIndex);
  SetGridCursor(displayIndex, std::max(GetGridCursorCol(), 0));
  GetGridWindow()->Refresh();
  GetGridRowLabelWindow()->Refresh();
}

// Tells the window how the number of displayed rows changed. Rows that a running listing
// appended below the visible ones change only the scroll range: nothing shown is repainted.
void CBrevindGridCtrl::ShowDisplayOrder(bool appendedOnly) {
  const int before = GetNumberRows();
  const bool appendedOutOfView =
      appendedOnly && before > 0 &&
      YToRow(CalcUnscrolledPosition(wxPoint(0, GetGridWindow()->GetClientSize().y - 1)).y) !=
          wxNOT_FOUND;
  const int after = GetDisplayedRowCount();
  if (after > before) {
    wxGridTableMessage message(GetTable(), wxGRIDTABLE_NOTIFY_ROWS_APPENDED, after - before);
    m_takingRows = true;
    ProcessTableMessage(message);
    m_takingRows = false;
  } else if (after < before) {
    wxGridTableMessage message(GetTable(), wxGRIDTABLE_NOTIFY_ROWS_DELETED, after, before - after);
    ProcessTableMessage(message);
  }
  MoveCursorToSelection();
  if (appendedOutOfView) return;
  GetGridWindow()->Refresh();
  GetGridRowLabelWindow()->Refresh();
}

// The cursor follows the selected row to its new place; a row the filter hides is no longer
// selected.
void CBrevindGridCtrl::MoveCursorToSelection() {
  if (m_selectedId < 0) return;
  const std::vector<int>& shown = m_order.GetRowIDs();
  const auto found = std::find(shown.begin(), shown.end(), m_selectedId);
  if (found == shown.end()) {
    m_selectedId = -1;
    return;
  }
  const auto displayIndex = static_cast<int>(found - shown.begin());
  if (GetGridCursorRow() != displayIndex) {
    SetGridCursor(displayIndex, std::max(GetGridCursorCol(), 0));
  }
}

void CBrevindGridCtrl::DrawColLabel(wxDC& dc, int col) {
  const wxRect rect(GetColLeft(col), 0, GetColWidth(col), m_headerHeight);
  wxHeaderButtonParams params;
  params.m_labelFont = GetLabelFont();
  params.m_labelAlignment = wxALIGN_CENTRE;
  if (kColumns[col].headerImage != kNoImage) {
    params.m_labelBitmap = m_headerImages->GetBitmap(kColumns[col].headerImage);
  } else {
    params.m_labelText = ToWx(kGridColumnNames[col]);
  }
  wxHeaderSortIconType arrow = wxHDR_SORT_ICON_NONE;
  if (col == GetSortColumn() && rect.width >= kMinWidthForSortArrow) {
    arrow = IsSortAscending() ? wxHDR_SORT_ICON_UP : wxHDR_SORT_ICON_DOWN;
  }
  wxRendererNative::Get().DrawHeaderButton(GetGridColLabelWindow(), dc, rect, 0, arrow, &params);
  DrawFilterStrip(dc, wxRect(rect.x, m_headerHeight, rect.width, m_filterRowHeight));
}

void CBrevindGridCtrl::DrawRowLabel(wxDC& dc, int row) {
  const wxRect rect(0, GetRowTop(row), GetRowLabelSize(), GetRowHeight(row));
  dc.DrawBitmap(RowLabelFace(rect.GetSize()), rect.GetPosition());
  if (GetRowIDAt(row) != m_selectedId || m_selectedId < 0) return;
  // The selected row's marker: a small triangle pointing at the row.
  const int midY = rect.y + rect.height / 2;
  const int left = rect.x + rect.width / 2 - 2;
  const wxPoint marker[] = {{left, midY - 4}, {left + 4, midY}, {left, midY + 4}};
  dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT)));
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.DrawPolygon(3, marker);
}

const wxBitmap& CBrevindGridCtrl::RowLabelFace(const wxSize& size) {
  if (!m_rowLabelFace.IsOk() || m_rowLabelFace.GetSize() != size) {
    m_rowLabelFace = wxBitmap(size);
    wxMemoryDC face(m_rowLabelFace);
    wxRendererNative::Get().DrawHeaderButton(GetGridRowLabelWindow(), face, wxRect(size), 0);
  }
  return m_rowLabelFace;
}

void CBrevindGridCtrl::DrawCornerLabel(wxDC& dc) {
  const wxRect rect(0, 0, GetRowLabelSize(), m_headerHeight);
  wxRendererNative::Get().DrawHeaderButton(GetGridCornerLabelWindow(), dc, rect, 0);
  DrawFilterStrip(dc, wxRect(0, m_headerHeight, GetRowLabelSize(), m_filterRowHeight));
}

void CBrevindGridCtrl::DrawFilterStrip(wxDC& dc, const wxRect& rect) {
  dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.DrawRectangle(rect);
  dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_3DSHADOW)));
  dc.DrawLine(rect.GetLeft(), rect.GetBottom(), rect.GetRight() + 1, rect.GetBottom());
  dc.DrawLine(rect.GetRight(), rect.GetTop(), rect.GetRight(), rect.GetBottom());
}
