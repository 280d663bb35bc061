// The main frame's restored rectangle, without a window.
#include "app/shell/FramePlacement.h"

#include <gtest/gtest.h>

namespace {

// One placement case: the work area, the rectangle expected in it and a label that SCOPED_TRACE
// prints on failure.
struct PlacementCase {
  ScreenRect workArea;
  ScreenRect expected;
  const char* why;
};

TEST(FramePlacementTest, ThreeQuartersOfTheWorkAreaCentredInIt) {
  // Each expected size is three quarters of the work area rounded down, offset by half the
  // leftover rounded down. For example, 1850 wide at x 70 gives 1387 and 70 + 231 = 301.
  const PlacementCase cases[] = {
      {{0, 0, 1600, 1000}, {200, 125, 1200, 750}, "a whole 1600x1000 screen"},
      {{0, 0, 1024, 768}, {128, 96, 768, 576}, "a whole 1024x768 screen"},
      {{0, 27, 1920, 1053}, {240, 159, 1440, 789}, "a panel on top: the rest of the screen"},
      {{70, 0, 1850, 1080}, {301, 135, 1387, 810}, "a dock on the left, odd sizes round down"},
      {{1920, 0, 1280, 1024}, {2080, 128, 960, 768}, "the work area of a second screen"},
      {{0, 0, 3, 2}, {0, 0, 2, 1}, "a degenerate work area stays inside it"},
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.why);
    const ScreenRect rect = NormalFrameRect(c.workArea);
    EXPECT_EQ(rect, c.expected);
    // Whatever the rounding, the rectangle must lie inside the work area.
    EXPECT_GE(rect.x, c.workArea.x);
    EXPECT_GE(rect.y, c.workArea.y);
    EXPECT_LE(rect.x + rect.width, c.workArea.x + c.workArea.width);
    EXPECT_LE(rect.y + rect.height, c.workArea.y + c.workArea.height);
  }
}

}  // namespace
