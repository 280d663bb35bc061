// The item grid's cells: the table through which the window reads the displayed rows, in display
// order, from the row store, and the renderer that paints a cell (background, image, text).
#pragma once

#include <wx/grid.h>

#include <cstdint>
#include <unordered_map>

#include "app/grid/GridRowStore.h"

class CBrevindGridCtrl;

// Height of a row, and the size of a row image (bitmap 337).
constexpr int kGridRowHeight = 20;
constexpr int kGridRowImageSize = 16;

class BrevindGridTable : public wxGridTableBase {
 public:
  explicit BrevindGridTable(CBrevindGridCtrl& grid) : m_grid(grid) {}

  int GetNumberRows() override;
  int GetNumberCols() override { return kGridColumnCount; }
  wxString GetValue(int row, int col) override;
  // The grid is read-only.
  void SetValue(int, int, const wxString&) override {}
  bool IsEmptyCell(int row, int col) override { return GetValue(row, col).empty(); }
  wxString GetColLabelValue(int col) override;
  wxString GetRowLabelValue(int) override { return wxString(); }

 private:
  CBrevindGridCtrl& m_grid;
};

// A cell's text as a column of some width shows it: on one line, shortened with an ellipsis to
// fit, and the size it takes. Kept by row id and column, measured once per width: the grid
// repaints its visible cells whenever a listing changes its scroll range. A row's texts never
// change once added, so they are forgotten only when the grid is emptied or the cache is full.
class GridShownTexts {
 public:
  struct ShownText {
    int width = 0;
    wxString text;
    wxSize size;
  };

  // The text of cell (id, col) as shown at width, in the font the dc holds.
  const ShownText& Get(wxDC& dc, int id, int col, const WString& text, int width);
  void Clear() { m_texts.clear(); }

 private:
  std::unordered_map<std::int64_t, ShownText> m_texts;
};

// Paints a cell: selection or sorted-column background, the cell's image, then its text.
class BrevindCellRenderer : public wxGridCellRenderer {
 public:
  explicit BrevindCellRenderer(CBrevindGridCtrl& grid) : m_grid(grid) {}

  void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
            bool isSelected) override;
  wxSize GetBestSize(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, int row, int col) override;
  wxGridCellRenderer* Clone() const override { return new BrevindCellRenderer(m_grid); }

 private:
  void PaintBackground(wxDC& dc, const wxRect& rect, int col, bool selected) const;

  CBrevindGridCtrl& m_grid;
};
