// Where the viewer's text pane and name/value list stand and how wide the list's columns are,
// without a window.
#include "app/viewer/ViewerBodyLayout.h"

#include <gtest/gtest.h>

#include <ostream>

void PrintTo(const PaneCorners& c, std::ostream* os) {
  *os << "(" << c.left << ", " << c.top << ")-(" << c.right << ", " << c.bottom << ")";
}

namespace {

// "Name" as wide as a contact's longest label in the desktop font, and the list's scroll bar.
constexpr int kContactNameWidth = 191;
constexpr int kChrome = 15;

struct BodyCase {
  int cx;
  int nameWidth;
  PaneCorners textPane;
  PaneCorners fieldList;
  int valueWidth;
  const char* why;
};

TEST(ViewerBodyLayoutTest, TheTextPaneGivesTheListRoomForAReadableValue) {
  const BodyCase cases[] = {
      {1329,
       kContactNameWidth,
       {10, 125, 500, 458},
       {500, 125, 1319, 458},
       613,
       "wide enough: the text pane ends at 500 and Value takes the rest of the list"},
      {966,
       kContactNameWidth,
       {10, 125, 500, 458},
       {500, 125, 956, 458},
       250,
       "the widest viewer whose list right of 500 leaves Value its 250 pixels"},
      {965,
       kContactNameWidth,
       {10, 125, 499, 458},
       {499, 125, 955, 458},
       250,
       "one pixel narrower: the text pane gives way"},
      {753,
       kContactNameWidth,
       {10, 125, 287, 458},
       {287, 125, 743, 458},
       250,
       "the viewer of a 1024x768 window"},
      {800,
       55,
       {10, 125, 470, 458},
       {470, 125, 790, 458},
       250,
       "800 pixels with short labels: the list right of 500 would leave Value 220"},
      {600,
       kContactNameWidth,
       {10, 125, 203, 458},
       {203, 125, 590, 458},
       181,
       "the text pane keeps a third of the body; Value gets what is left"},
      {100,
       kContactNameWidth,
       {10, 125, 36, 458},
       {36, 125, 90, 458},
       0,
       "too narrow for any Value"},
  };
  for (const BodyCase& c : cases) {
    const ViewerBodyLayout layout = LayOutViewerBody({.cx = c.cx,
                                                      .cy = 468,
                                                      .listShown = true,
                                                      .nameWidth = c.nameWidth,
                                                      .listChrome = kChrome});
    EXPECT_EQ(layout.textPane, c.textPane) << c.why;
    EXPECT_EQ(layout.fieldList, c.fieldList) << c.why;
    EXPECT_EQ(layout.nameWidth, c.nameWidth) << c.why;
    EXPECT_EQ(layout.valueWidth, c.valueWidth) << c.why;
  }
}

// A note shows only the text pane, which keeps its place left of x = 500.
TEST(ViewerBodyLayoutTest, WithoutTheListTheTextPaneKeepsItsPlace) {
  const ViewerBodyLayout layout = LayOutViewerBody(
      {.cx = 753, .cy = 468, .listShown = false, .nameWidth = 55, .listChrome = kChrome});
  EXPECT_EQ(layout.textPane, (PaneCorners{10, 125, 500, 458}));
}

}  // namespace
