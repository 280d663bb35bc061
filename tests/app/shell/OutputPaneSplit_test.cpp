// The docking area's height shared between the item grid and the output pane, without a window.
#include "app/shell/OutputPaneSplit.h"

#include <gtest/gtest.h>

namespace {

struct SplitCase {
  int areaHeight;
  int expected;
  const char* why;
};

TEST(OutputPaneSplitTest, ThreeFifthsUnlessTheGridWouldKeepFewerThanEightRows) {
  // The grid as the program draws it: 58 pixels of header and filter row, 20-pixel rows, so it
  // needs 218 pixels for eight rows; a 5-pixel sash.
  const SplitCase cases[] = {
      {828, 496, "a 1600x1000 window: three fifths"},
      {596, 357, "a 1024x768 window: three fifths still leave the grid eight rows"},
      {500, 277, "the grid's eight rows come first: 500 - 5 - 218"},
      {400, 177, "the grid's eight rows come first: 400 - 5 - 218"},
      {300, kOutputPaneMinHeight, "the pane never gets lower than its least height"},
      {0, kOutputPaneMinHeight, "an area not laid out yet"},
  };
  for (const SplitCase& c : cases) {
    OutputPaneSplit split;
    split.areaHeight = c.areaHeight;
    split.sashSize = 5;
    split.gridFixedHeight = 58;
    split.gridRowHeight = 20;
    const int height = OutputPaneHeight(split);
    EXPECT_EQ(height, c.expected) << c.why;
    if (height > kOutputPaneMinHeight) {
      EXPECT_GE(c.areaHeight - 5 - height - 58, kGridRowsKept * 20) << c.why;
    }
  }
}

}  // namespace
