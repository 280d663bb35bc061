// The item grid: one row per archive item of the listed folder, seven columns, sorting by a
// header click, a filter row under the header, whole-row single selection, and a left click
// that asks the frame to preview the row's item.
//
// The rows live in a GridRowStore that a worker appends to directly; the window shows new rows
// at a coalesced rate (a timer) instead of repainting once per row.
#pragma once

#include <wx/grid.h>
#include <wx/timer.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/grid/BrevindGridCells.h"
#include "app/grid/GridDisplayOrder.h"
#include "app/grid/GridRowStore.h"
#include "platform/Messages.h"

class wxBitmapButton;
class wxImageList;
class wxTextCtrl;

class CBrevindGridCtrl : public wxGrid {
 public:
  enum Column { kSerialNo, kItemType, kAttachment, kTo, kFrom, kSubject, kDateTime };

  // Row images (bitmap 337) the item rows use.
  static constexpr int kImageGroup = 9;
  static constexpr int kImageContact = 10;
  static constexpr int kImageCalendar = 20;
  static constexpr int kImageUnread = 51;
  static constexpr int kImageRead = 52;
  static constexpr int kImageHighPriority = 53;
  static constexpr int kImageNormalPriority = 54;
  static constexpr int kImageAttachment = 56;
  static constexpr int kImageLowPriority = 58;

  // notifyTarget receives WM_SHOW_PREVIEW on a left click on a row (the frame).
  CBrevindGridCtrl(wxWindow* parent, HWND notifyTarget = nullptr);
  ~CBrevindGridCtrl() override;

  void SetNotifyTarget(HWND notifyTarget) { m_notifyTarget = notifyTarget; }

  // --- Operations for the rest of the program. Safe from any thread unless noted. ---

  static int GetColumnCount() { return kGridColumnCount; }
  // Appends the row and returns its id. The window shows it within a tenth of a second.
  int AddRow(GridRow row);
  // The rows the grid holds, also those the filter hides.
  int GetRowCount() const { return m_rows.Count(); }
  // Empties the grid; sort column, sort direction and filter texts stay.
  void RemoveAll();
  // The row with this id, whatever the sort order and filter; none when no row has it.
  std::optional<GridRow> FindRowByID(int id) const { return m_rows.Copy(id); }
  // Shows the rows added so far and repaints.
  void Invalidate();
  // UI thread: appends the header and every row that passes the filter, in display order, as
  // the report's HTML table.
  void ExportToHTML(WString& html);

  // --- UI state (UI thread). ---

  // Brings rows added by workers into the window now (the timer does it ten times a second).
  void ShowNewRows();
  // A click on the header of col: ascending unless it is sorted ascending already.
  void SortByColumn(int col);
  int GetSortColumn() const { return m_order.GetSortColumn(); }
  bool IsSortAscending() const { return m_order.IsSortAscending(); }
  // Sets the filter box over col (To, From or Subject) and applies it.
  void SetFilterText(int col, const WString& text);
  void ClearAllFilters();
  // Rows shown, in display order, and the id of the row at a display position.
  int GetDisplayedRowCount() const { return m_order.GetRowCount(); }
  int GetRowIDAt(int displayIndex) const { return m_order.GetRowIDAt(displayIndex); }
  // Id of the selected row, or -1.
  int GetSelectedRowID() const { return m_selectedId; }
  // Height of the column header above the filter row.
  int GetHeaderHeight() const { return m_headerHeight; }
  wxTextCtrl* GetFilterBox(int col) const;
  wxImageList* GetRowImages() const { return m_rowImages.get(); }

 protected:
  void DrawColLabel(wxDC& dc, int col) override;
  void DrawRowLabel(wxDC& dc, int row) override;
  void DrawCornerLabel(wxDC& dc) override;

 private:
  friend class BrevindGridTable;
  friend class BrevindCellRenderer;

  void LoadImages();
  void CreateColumns();
  void FitDateColumn();
  void CreateFilterRow();
  void BindMouse();

  void OnLButtonDown(wxMouseEvent& event);
  void OnRButtonDown(wxMouseEvent& event);
  void OnGridMotion(wxMouseEvent& event);
  void OnHeaderMouse(wxMouseEvent& event);
  void OnLabelLeftClick(wxGridEvent& event);
  void OnColumnSort(wxGridEvent& event);
  void OnSelectCell(wxGridEvent& event);
  void OnGridKey(wxKeyEvent& event);
  void OnFilterText(wxCommandEvent& event);
  void OnFilterKey(wxKeyEvent& event);

  // Display index of the row under a point of the rows' area, or -1.
  int RowAtPoint(const wxPoint& gridWindowPoint) const;
  void SelectDisplayedRow(int displayIndex);
  const GridRow* DisplayedRow(int displayIndex) const;

  // Tells the window how the number of rows shown changed and repaints; rows appended below the
  // visible ones (appendedOnly) repaint nothing.
  void ShowDisplayOrder(bool appendedOnly = false);
  void MoveCursorToSelection();
  void LayoutFilterRow();
  void DrawFilterStrip(wxDC& dc, const wxRect& rect);
  // The face of a row header, drawn once by the theme: every visible row header repaints
  // whenever a listing changes the grid's scroll range.
  const wxBitmap& RowLabelFace(const wxSize& size);

  HWND m_notifyTarget;
  GridRowStore m_rows;
  std::unique_ptr<wxImageList> m_headerImages;
  std::unique_ptr<wxImageList> m_rowImages;
  wxTimer m_refreshTimer;

  GridDisplayOrder m_order{m_rows};
  GridShownTexts m_shownTexts;
  int m_selectedId = -1;
  // Set while the window takes rows into an empty display, where it would put its cursor on the
  // first row by itself: only the user's click or key selects a row.
  bool m_takingRows = false;

  std::array<wxTextCtrl*, kGridColumnCount> m_filterBoxes{};
  wxBitmapButton* m_clearFilters = nullptr;
  bool m_pressInFilterRow = false;

  wxBitmap m_rowLabelFace;

  int m_headerHeight = 0;
  int m_filterRowHeight = 0;
};
