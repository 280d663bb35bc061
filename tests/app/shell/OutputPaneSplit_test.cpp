// The docking area's height shared between the item grid and the output pane, without a window.
#include "app/shell/OutputPaneSplit.h"

#include <gtest/gtest.h>

namespace {

// The grid as the program draws it: 58 pixels of header and filter row, 20-pixel rows; a 5-pixel
// sash. Eight rows need 218 pixels of grid, three rows 118.
constexpr int kSash = 5;
constexpr int kGridFixed = 58;
constexpr int kRow = 20;

struct SplitCase {
  int areaHeight;
  SashDrag drag;
  int expected;
  const char* why;
};

OutputPaneSplit Split(const SplitCase& c) {
  OutputPaneSplit split;
  split.areaHeight = c.areaHeight;
  split.sashSize = kSash;
  split.gridFixedHeight = kGridFixed;
  split.gridRowHeight = kRow;
  split.drag = c.drag;
  return split;
}

int GridRowsLeft(int areaHeight, int paneHeight) {
  return (areaHeight - kSash - paneHeight - kGridFixed) / kRow;
}

TEST(OutputPaneSplitTest, ThreeFifthsUnlessTheGridWouldKeepFewerThanEightRows) {
  const SplitCase cases[] = {
      {828, {}, 496, "a 1600x1000 window: three fifths"},
      {596, {}, 357, "a 1024x768 window: three fifths still leave the grid eight rows"},
      {500, {}, 277, "the grid's eight rows come first: 500 - 5 - 218"},
      {400, {}, 177, "the grid's eight rows come first: 400 - 5 - 218"},
      {300, {}, kOutputPaneMinHeight, "the pane never gets lower than its least height"},
      {0, {}, kOutputPaneMinHeight, "an area not laid out yet"},
  };
  for (const SplitCase& c : cases) {
    const int height = OutputPaneHeight(Split(c));
    EXPECT_EQ(height, c.expected) << c.why;
    if (height > kOutputPaneMinHeight) {
      EXPECT_GE(GridRowsLeft(c.areaHeight, height), kGridRowsKept) << c.why;
    }
  }
}

TEST(OutputPaneSplitTest, AfterADragThePaneKeepsTheUsersShareAndTheGridThreeRows) {
  // The sash dragged 150 pixels up in a 1600x1000 window: 644 of 828 pixels, about 78 %.
  const SashDrag up{644, 828};
  const SplitCase cases[] = {
      {828, up, 644, "at the drag's size, the dragged height"},
      {1100, up, 856, "a larger window: the share, 1100 * 644 / 828 rounded"},
      {596, up, 464, "a 1024x768 window: the share still leaves the grid three rows"},
      {428, up, 305, "an 800x600 window: the grid's three rows come first: 428 - 5 - 118"},
      {200, up, kOutputPaneMinHeight, "too small for both: the pane's least height wins"},
      {0, up, kOutputPaneMinHeight, "an area not laid out yet"},
      // A drag that leaves the grid fewer than three rows holds at its own size only.
      {828, {780, 828}, 780, "the user's drag is free at its own size"},
      {900, {780, 828}, 777, "at any other size the grid keeps three rows: 900 - 5 - 118"},
      // A drag down to the pane's least height: a smaller window keeps that height.
      {1200, {100, 828}, 145, "a larger window: the share, 1200 * 100 / 828 rounded"},
      {596, {100, 828}, kOutputPaneMinHeight, "the share would be 72: the least height wins"},
  };
  for (const SplitCase& c : cases) {
    const int height = OutputPaneHeight(Split(c));
    EXPECT_EQ(height, c.expected) << c.why;
    if (height > kOutputPaneMinHeight && c.areaHeight != c.drag.areaHeight) {
      EXPECT_GE(GridRowsLeft(c.areaHeight, height), kGridRowsKeptAfterDrag) << c.why;
    }
  }
}

}  // namespace
