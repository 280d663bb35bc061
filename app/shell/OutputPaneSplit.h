// How the docking area's height is shared between the item grid above and the output pane
// below it as the window opens and while it is resized: the output pane, where the user reads the
// clicked item, takes three fifths, but never so much that the grid shows fewer than eight rows.
#pragma once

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
};

// Rows of the item grid that stay in view whatever the output pane takes.
constexpr int kGridRowsKept = 8;
// The output pane's share of the docking area, as a fraction.
constexpr int kOutputShareNumerator = 3;
constexpr int kOutputShareDenominator = 5;
// The docking layout never makes the output pane lower than this.
constexpr int kOutputPaneMinHeight = 100;

// The height of the output pane's dock: its share of the area, less where the grid would keep
// fewer than kGridRowsKept rows, and at least kOutputPaneMinHeight.
int OutputPaneHeight(const OutputPaneSplit& split);
