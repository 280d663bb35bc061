// Which rows of the item grid are shown and in which order: the rows that pass every filter
// text, sorted by one column while the user has one sorted, else in the order they were added.
// It reads the row store and answers with row ids; the grid window only draws what it says.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/grid/GridRowStore.h"

// The key a cell's text sorts by: its collation key in the user's locale. Two texts compare as
// their keys do.
std::wstring GridSortKey(std::u16string_view text);

class GridDisplayOrder {
 public:
  explicit GridDisplayOrder(const GridRowStore& rows) : m_rows(rows) {}

  // Takes the rows added to the store since the last call; while a column is sorted they are
  // merged into their places. True when the rows shown changed.
  bool TakeNewRows();
  // Forgets every row after the store was emptied; sort and filters stay.
  void Reset();

  // A click on the header of col: ascending unless it is sorted ascending already; one sort
  // column at a time.
  void SortByColumn(int col);
  int GetSortColumn() const { return m_sortColumn; }
  bool IsSortAscending() const { return m_sortAscending; }

  // A row stays shown only if, for every column with a filter text, the cell contains that
  // text, both upper-cased by Unicode's rules whatever the process's locale.
  void SetFilterText(int col, std::u16string_view text);
  void ClearFilters();

  // Ids of the rows shown, in display order.
  const std::vector<int>& GetRowIDs() const { return m_displayed; }
  int GetRowCount() const { return static_cast<int>(m_displayed.size()); }
  // The id at a display position, or -1.
  int GetRowIDAt(int displayIndex) const;

 private:
  bool PassesFilter(const GridRow& row) const;
  bool SortsBefore(int a, int b) const;
  void ExtendSortKeys(int rowCount);
  void Rebuild();

  const GridRowStore& m_rows;
  std::vector<int> m_displayed;
  // Rows of the store taken into the order so far.
  int m_taken = 0;
  int m_sortColumn = -1;
  bool m_sortAscending = true;
  // Collation keys of the sort column's texts, by row id.
  std::vector<std::wstring> m_sortKeys;
  // Upper-cased filter texts by column; empty where no filter is set.
  std::array<std::u16string, kGridColumnCount> m_filters;
};
