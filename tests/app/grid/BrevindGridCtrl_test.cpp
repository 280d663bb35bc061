// The item grid driven as a user and the listing worker drive it: row ids across sorting and
// filtering, the click messages, the columns, and emptying and refilling.
#include <wx/dcclient.h>
#include <wx/imaglist.h>
#include <wx/textctrl.h>

#include "app/grid/GridTestSupport.h"
#include "archive/OlmMessages.h"

namespace {

using Grid = CBrevindGridCtrl;

TEST_F(GridWindowTest, RowIdsStayWithTheirRowsThroughSortAndLookup) {
  EXPECT_EQ(AddSubjects({u"Alpha", u"Beta", u"Gamma"}), (std::vector<int>{0, 1, 2}));

  ClickHeader(Grid::kSubject);
  ClickHeader(Grid::kSubject);
  EXPECT_EQ(m_grid->GetSortColumn(), Grid::kSubject);
  EXPECT_FALSE(m_grid->IsSortAscending());
  EXPECT_EQ(DisplayedColumn(Grid::kSubject),
            (std::vector<std::u16string>{u"Gamma", u"Beta", u"Alpha"}));
  EXPECT_TRUE(m_target.Messages().empty()) << "a header click sorts and sends nothing";

  // Displayed row 0 is now "Gamma", which was added third, so the message's wParam must be its id
  // 2 and not the display position 0.
  LeftClickRow(0);
  ASSERT_EQ(m_target.Messages().size(), 1u);
  EXPECT_EQ(m_target.Messages()[0].message, WM_SHOW_PREVIEW);
  EXPECT_EQ(m_target.Messages()[0].wParam, 2u);
  EXPECT_EQ(m_target.Messages()[0].lParam, 0);
  EXPECT_EQ(m_grid->GetSelectedRowID(), 2);
  EXPECT_EQ(m_grid->FindRowByID(2)->cells[Grid::kSubject].text, u"Gamma");
  // Three rows only gave out ids 0 to 2, and -1 is what GetSelectedRowID reports with nothing
  // selected, so neither lookup finds a row.
  EXPECT_FALSE(m_grid->FindRowByID(3).has_value());
  EXPECT_FALSE(m_grid->FindRowByID(-1).has_value());
}

TEST_F(GridWindowTest, FilterMatchesAnyCaseAndClicksSendTheRowsOwnId) {
  AddSubjects({u"one", u"two", u"three", u"four"},
              {u"alice@example.com", u"Bob <bob@example.com>", u"carol", u"BOBBY TABLES"});

  m_grid->SetFilterText(Grid::kFrom, u"bob");
  EXPECT_EQ(DisplayedColumn(Grid::kSubject), (std::vector<std::u16string>{u"two", u"four"}));
  EXPECT_EQ(m_grid->GetRowCount(), 4) << "hidden rows still count as rows";

  // Displayed row 0 is "two", added second, so the message carries id 1.
  LeftClickRow(0);
  ASSERT_EQ(m_target.Messages().size(), 1u);
  EXPECT_EQ(m_target.Messages()[0].wParam, 1u);

  // Typing into the box filters at once; the filters of several boxes must all match.
  m_grid->GetFilterBox(Grid::kSubject)->SetValue("OUR");
  // "OUR" in any case is only in "four", and the From filter "bob" still applies, so one row of
  // the two is left.
  EXPECT_EQ(DisplayedColumn(Grid::kSubject), (std::vector<std::u16string>{u"four"}));

  // The button in the corner empties every box.
  ASSERT_EQ(m_grid->GetGridCornerLabelWindow()->GetChildren().size(), 1u);
  wxWindow* clear = m_grid->GetGridCornerLabelWindow()->GetChildren().front();
  EXPECT_EQ(clear->GetToolTipText(), "Clear All Filters");
  // The press goes through the button's own handler, as Click in the shared support does, because
  // the button is found as the corner's only child and has no known id.
  wxCommandEvent press(wxEVT_BUTTON, clear->GetId());
  press.SetEventObject(clear);
  clear->GetEventHandler()->ProcessEvent(press);
  EXPECT_EQ(m_grid->GetDisplayedRowCount(), 4);
  EXPECT_TRUE(m_grid->GetFilterBox(Grid::kFrom)->IsEmpty());
  EXPECT_EQ(m_grid->GetFilterBox(Grid::kFrom)->GetHint(), "<Filter>");
  EXPECT_EQ(m_grid->GetFilterBox(Grid::kTo)->GetHint(), "<Filter>");
  // Date/Time has no filter box, so none is returned for it.
  EXPECT_EQ(m_grid->GetFilterBox(Grid::kDateTime), nullptr);
}

TEST_F(GridWindowTest, ClicksOutsideTheRowsSendNothing) {
  AddSubjects({u"Alpha", u"Beta"});
  const int sortColumn = m_grid->GetSortColumn();

  // The filter row under the header: neither a sort nor a message.
  ClickHeader(Grid::kSubject, m_grid->GetHeaderHeight() + 4);
  // A point 4 pixels below the header height lands in the filter row; the unchanged sort column
  // shows that no sort happened.
  EXPECT_EQ(m_grid->GetSortColumn(), sortColumn);

  // The row-header strip selects its row and sends nothing.
  const wxRect second = m_grid->CellToRect(1, 0);
  // x is the middle of the row-label strip, and y turns the second row's top plus 2 into window
  // coordinates so the point hits row 1 whatever the scroll.
  const wxPoint strip(m_grid->GetRowLabelSize() / 2,
                      m_grid->CalcScrolledPosition(wxPoint(0, second.y + 2)).y);
  Press(m_grid->GetGridRowLabelWindow(), wxEVT_LEFT_DOWN, strip);
  Press(m_grid->GetGridRowLabelWindow(), wxEVT_LEFT_UP, strip);
  EXPECT_EQ(m_grid->GetSelectedRowID(), 1);

  // The empty area below the last row.
  const wxRect last = m_grid->CellToRect(1, Grid::kSubject);
  // The point is 40 pixels past the bottom of the last of two rows, so no row lies under it and
  // the selection stays on id 1.
  const wxPoint below = m_grid->CalcScrolledPosition(wxPoint(last.x + 5, last.GetBottom() + 40));
  Press(m_grid->GetGridWindow(), wxEVT_LEFT_DOWN, below);
  Press(m_grid->GetGridWindow(), wxEVT_RIGHT_DOWN, below);

  EXPECT_TRUE(m_target.Messages().empty());
  EXPECT_EQ(m_grid->GetSelectedRowID(), 1);
}

TEST_F(GridWindowTest, RightClickOnlySelectsAndSelectedRowClickSendsAgain) {
  AddSubjects({u"Alpha", u"Beta", u"Gamma"});

  // A right press on row 2 moves the selection there but sends no preview message.
  Press(m_grid->GetGridWindow(), wxEVT_RIGHT_DOWN, RowPoint(2));
  EXPECT_EQ(m_grid->GetSelectedRowID(), 2);
  EXPECT_TRUE(m_target.Messages().empty());

  LeftClickRow(1);
  // The second click lands on the row that is already selected and still sends a message, so the
  // same preview can be asked for again.
  LeftClickRow(1);
  ASSERT_EQ(m_target.Messages().size(), 2u);
  EXPECT_EQ(m_target.Messages()[0].wParam, 1u);
  EXPECT_EQ(m_target.Messages()[1].wParam, 1u);
  EXPECT_EQ(m_grid->GetSelectedRowID(), 1);
  EXPECT_EQ(m_grid->GetGridCursorRow(), 1);
}

TEST_F(GridWindowTest, KeyboardMovesTheSingleSelectionAndSendsNothing) {
  AddSubjects({u"Alpha", u"Beta", u"Gamma"});
  LeftClickRow(0);
  m_target.Clear();

  const auto pressDown = [this](bool shift) {
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = WXK_DOWN;
    key.m_shiftDown = shift;
    key.SetEventObject(m_grid->GetGridWindow());
    m_grid->GetGridWindow()->GetEventHandler()->ProcessEvent(key);
  };
  pressDown(false);
  EXPECT_EQ(m_grid->GetSelectedRowID(), 1);
  pressDown(true);  // Shift moves the one selected row; it does not extend the selection
  EXPECT_EQ(m_grid->GetSelectedRowID(), 2);
  // SelectAll leaves the grid's own selection list empty and the selected id at 2, so one row
  // stays selected.
  m_grid->SelectAll();
  EXPECT_TRUE(m_grid->GetSelectedRows().IsEmpty());
  EXPECT_EQ(m_grid->GetSelectedRowID(), 2);
  EXPECT_TRUE(m_target.Messages().empty());
}

TEST_F(GridWindowTest, SortComparesTextsAndTogglesDirection) {
  std::vector<std::u16string> numbers;
  for (int i = 1; i <= 12; ++i) {
    GridRow row;
    row.cells[Grid::kSerialNo].text = WString::FromUtf8(std::to_string(i));
    m_grid->AddRow(row);
  }
  m_grid->ShowNewRows();

  ClickHeader(Grid::kSerialNo);
  EXPECT_TRUE(m_grid->IsSortAscending());
  // Cells compare as text: "10" to "12" come before "2" because their first character '1' is less
  // than '2'.
  EXPECT_EQ(DisplayedColumn(Grid::kSerialNo),
            (std::vector<std::u16string>{u"1", u"10", u"11", u"12", u"2", u"3", u"4", u"5", u"6",
                                         u"7", u"8", u"9"}));
  ClickHeader(Grid::kSerialNo);
  EXPECT_FALSE(m_grid->IsSortAscending());
  // Descending puts "9", the greatest text, first.
  EXPECT_EQ(DisplayedColumn(Grid::kSerialNo).front(), u"9");

  // Another column's header replaces the sort and starts ascending.
  ClickHeader(Grid::kSubject);
  EXPECT_EQ(m_grid->GetSortColumn(), Grid::kSubject);
  EXPECT_TRUE(m_grid->IsSortAscending());
}

TEST_F(GridWindowTest, ColumnsHaveTheirNamesWidthsAndFixedWidths) {
  const char* const names[] = {"S.No.", "Item Type", "Attachment", "To",
                               "From",  "Subject",   "Date/Time"};
  const int widths[] = {20, 20, 20, 150, 150, 200, 200};
  ASSERT_EQ(Grid::GetColumnCount(), 7);
  for (int col = 0; col < Grid::GetColumnCount(); ++col) {
    SCOPED_TRACE(col);
    EXPECT_EQ(m_grid->GetColLabelValue(col), names[col]);
    EXPECT_EQ(m_grid->GetColSize(col), widths[col]);
    // The first three columns cannot be resized; every column from To onward can be dragged.
    EXPECT_EQ(m_grid->CanDragColSize(col), col >= Grid::kTo);
  }
  EXPECT_EQ(m_grid->GetRowLabelSize(), 30);
  EXPECT_FALSE(m_grid->IsEditable());
  EXPECT_EQ(m_grid->GetRowImages()->GetImageCount(), 59);
}

// Date/Time is the last column: where the grid is too narrow for every column it gives up width,
// never below what a date needs, so that it is not cut off at the grid's right edge; it takes its
// own width back when there is room again.
TEST_F(GridWindowTest, TheDateColumnFitsANarrowGridDownToTheWidthOfADate) {
  wxClientDC dc(m_grid);
  dc.SetFont(m_grid->GetDefaultCellFont());
  // The width of a full date and time in the cell font is the floor that the column must stay
  // above.
  const int dateWidth = dc.GetTextExtent("00/00/0000 00:00:00").x;
  const auto fit = [&](int frameWidth) {
    m_frame->SetSize(frameWidth, 560);
    // Pumping lets the resize reach the grid, so the column is refitted before its width is read.
    PumpRounds(10);
    return m_grid->GetColSize(Grid::kDateTime);
  };
  const auto rightEdgeShown = [&] {
    // The column's right edge must lie inside the grid window's client width.
    return ColumnLeft(Grid::kDateTime) + m_grid->GetColSize(Grid::kDateTime) <=
           m_grid->GetGridWindow()->GetClientSize().x;
  };
  // A 1024-pixel main window leaves the grid about 760 pixels.
  for (int frameWidth : {760, 740}) {
    SCOPED_TRACE(frameWidth);
    const int width = fit(frameWidth);
    EXPECT_LT(width, 200);
    EXPECT_GT(width, dateWidth);
    EXPECT_TRUE(rightEdgeShown());
  }
  // At 620 pixels the column is at its floor, within 20 pixels above the date's width.
  const int narrow = fit(620);
  EXPECT_GT(narrow, dateWidth);
  EXPECT_LT(narrow, dateWidth + 20) << "no narrower than a date";
  // With room again the column is back at its own 200.
  EXPECT_EQ(fit(1000), 200);

  fit(740);
  const int before = m_grid->GetColSize(Grid::kDateTime);
  m_grid->SetColSize(Grid::kSubject, 210);
  // SetColSize raises no event of its own, so the size event is sent by hand; Subject grew from
  // 200 to 210, and those 10 pixels must come out of Date/Time.
  wxGridSizeEvent widened(m_grid->GetId(), wxEVT_GRID_COL_SIZE, m_grid, Grid::kSubject);
  m_grid->GetEventHandler()->ProcessEvent(widened);
  PumpRounds(5);
  EXPECT_EQ(m_grid->GetColSize(Grid::kDateTime), before - 10) << "a wider Subject column";
  EXPECT_TRUE(rightEdgeShown());
}

TEST_F(GridWindowTest, EmptyingRestartsIdsAndKeepsSortAndFilter) {
  AddSubjects({u"x1", u"x2"}, {u"bob", u"ann"});
  ClickHeader(Grid::kSubject);
  ClickHeader(Grid::kSubject);
  m_grid->SetFilterText(Grid::kFrom, u"B");
  LeftClickRow(0);

  // RemoveAll drops the rows and the selection, while the sort and the filter stay set.
  m_grid->RemoveAll();
  EXPECT_EQ(m_grid->GetRowCount(), 0);
  EXPECT_EQ(m_grid->GetDisplayedRowCount(), 0);
  EXPECT_EQ(m_grid->GetSelectedRowID(), -1);

  // Ids start again at 0; filter "B" keeps Bob, bobby and BOB but not ann, and the descending
  // Subject sort then shows Gamma, Delta, Alpha.
  EXPECT_EQ(
      AddSubjects({u"Alpha", u"Beta", u"Gamma", u"Delta"}, {u"Bob", u"ann", u"bobby", u"BOB"}),
      (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(DisplayedColumn(Grid::kSubject),
            (std::vector<std::u16string>{u"Gamma", u"Delta", u"Alpha"}));
  EXPECT_EQ(m_grid->GetSortColumn(), Grid::kSubject);
  EXPECT_FALSE(m_grid->IsSortAscending());
}

TEST_F(GridWindowTest, SelectionFollowsItsRowWhenNewRowsAreMergedIntoTheSort) {
  // "b" gets id 0 and "d" id 1; after the ascending sort, display row 1 is "d".
  AddSubjects({u"b", u"d"});
  ClickHeader(Grid::kSubject);
  LeftClickRow(1);
  ASSERT_EQ(m_grid->GetSelectedRowID(), 1);

  // The new rows get ids 2 to 4 and are merged into the ascending order, which moves "d" to
  // display row 3; both the selected id and the cursor follow it there.
  AddSubjects({u"a", u"c", u"e"});
  EXPECT_EQ(DisplayedColumn(Grid::kSubject),
            (std::vector<std::u16string>{u"a", u"b", u"c", u"d", u"e"}));
  EXPECT_EQ(m_grid->GetSelectedRowID(), 1);
  EXPECT_EQ(m_grid->GetGridCursorRow(), 3);
}

}  // namespace

namespace {

// Rows reaching an empty display never select one: only the user's click selects a row, so
// no row looks previewed that is not.
TEST_F(GridWindowTest, RowsReachingAnEmptyDisplaySelectNothing) {
  const auto expectNothingSelected = [this](const char* when) {
    // Pumping first gives any selection made after the rows arrive time to happen before the
    // check.
    PumpRounds(5);
    EXPECT_EQ(m_grid->GetSelectedRowID(), -1) << when;
    EXPECT_TRUE(m_target.Messages().empty()) << when;
  };
  // The grid window has the focus, and arriving rows still must not select one.
  m_grid->GetGridWindow()->SetFocus();
  AddSubjects({u"a", u"b"}, {u"bob", u"ann"});
  expectNothingSelected("first fill");

  m_grid->RemoveAll();
  AddSubjects({u"c", u"d"}, {u"bob", u"ann"});
  expectNothingSelected("refill");

  // "nobody" is in no From text, so the display is left empty.
  m_grid->SetFilterText(Grid::kFrom, u"nobody");
  expectNothingSelected("a filter hiding every row");
  m_grid->ClearAllFilters();
  expectNothingSelected("clearing the filter that hid every row");

  // After all of this, the user's click is what selects a row: display row 1 is "d" with id 1.
  LeftClickRow(1);
  EXPECT_EQ(m_grid->GetSelectedRowID(), 1);
}

}  // namespace
