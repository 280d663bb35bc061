// How the docking area's height is shared between the item grid above and the output pane
// below it. As the window opens, and while it is resized before the user has moved the sash, the
// output pane, where the user reads the clicked item, takes three fifths, but never so much that
// the grid shows fewer than eight rows. Once the user has dragged the sash, the pane keeps the
// share of the area the drag gave it, but never so much that the grid shows fewer than three rows;
// at the window size of the drag the dragged split holds, whatever it leaves the grid.
#pragma once

// The user's last drag of the sash: the output pane's dock height it left, in a docking area of
// areaHeight pixels. An areaHeight of 0 means the sash has not been dragged.
struct SashDrag {
  int paneHeight = 0;
  int areaHeight = 0;
};

// What the split is computed from, all in pixels.
struct OutputPaneSplit {
  // The docking area's height: the grid, the sash below it and the output pane's dock.
  int areaHeight = 0;
  // The sash between the grid and the output pane.
  int sashSize = 0;
  // The grid's height outside its rows (the column header with the filter row below it) and one
  // row's height.
  int gridFixedHeight = 0;
  int gridRowHeight = 0;
  SashDrag drag;
};

// Rows of the item grid that stay in view whatever the output pane takes as the window opens.
constexpr int kGridRowsKept = 8;
// Rows of the item grid that a window resized after a drag of the sash keeps in view.
constexpr int kGridRowsKeptAfterDrag = 3;
// The output pane's share of the docking area before any drag, as a fraction.
constexpr int kOutputShareNumerator = 3;
constexpr int kOutputShareDenominator = 5;
// The docking layout never makes the output pane lower than this: where the area cannot hold
// both, this height wins over the grid's rows.
constexpr int kOutputPaneMinHeight = 100;

// The height of the output pane's dock. Before a drag: three fifths of the area, less where the
// grid would keep fewer than kGridRowsKept rows. After a drag: at the drag's area height, the
// dragged height; at any other, the drag's share of the area, less where the grid would keep
// fewer than kGridRowsKeptAfterDrag rows. Never below kOutputPaneMinHeight.
int OutputPaneHeight(const OutputPaneSplit& split);
