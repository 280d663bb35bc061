// Where the viewer's text pane and name/value list stand and how wide the list's columns are,
// without a window.
#include "app/viewer/ViewerBodyLayout.h"

#include <gtest/gtest.h>

#include <ostream>

void PrintTo(const PaneCorners& c, std::ostream* os) {
  *os << "(" << c.left << ", " << c.top << ")-(" << c.right << ", " << c.bottom << ")";
}

namespace {

// "Name" as wide as its title, as a contact's longest label and as a 120-character member name of
// a group in the desktop font, and the list's scroll bar.
constexpr int kNameTitleWidth = 55;
constexpr int kContactNameWidth = 191;
constexpr int kLongNameWidth = 886;
constexpr int kChrome = 15;

struct BodyCase {
  int cx;
  // The width "Name" needs to show every label whole, and the width it is given.
  int labelsWidth;
  int nameWidth;
  PaneCorners textPane;
  PaneCorners fieldList;
  int valueWidth;
  const char* why;
};

// The layout of a 468-pixel-high viewer with a shown list.
void ExpectLayout(const BodyCase& c) {
  const ViewerBodyLayout layout = LayOutViewerBody({.cx = c.cx,
                                                    .cy = 468,
                                                    .listShown = true,
                                                    .nameWidth = c.labelsWidth,
                                                    .nameTitleWidth = kNameTitleWidth,
                                                    .listChrome = kChrome});
  EXPECT_EQ(layout.textPane, c.textPane) << c.why;
  EXPECT_EQ(layout.fieldList, c.fieldList) << c.why;
  EXPECT_EQ(layout.nameWidth, c.nameWidth) << c.why;
  EXPECT_EQ(layout.valueWidth, c.valueWidth) << c.why;
}

TEST(ViewerBodyLayoutTest, TheTextPaneGivesTheListRoomForAReadableValue) {
  const BodyCase cases[] = {
      {1329,
       kContactNameWidth,
       kContactNameWidth,
       {10, 125, 500, 458},
       {500, 125, 1319, 458},
       613,
       "wide enough: the text pane ends at 500 and Value takes the rest of the list"},
      {966,
       kContactNameWidth,
       kContactNameWidth,
       {10, 125, 500, 458},
       {500, 125, 956, 458},
       250,
       "the widest viewer whose list right of 500 leaves Value its 250 pixels"},
      {965,
       kContactNameWidth,
       kContactNameWidth,
       {10, 125, 499, 458},
       {499, 125, 955, 458},
       250,
       "one pixel narrower: the text pane gives way"},
      {753,
       kContactNameWidth,
       kContactNameWidth,
       {10, 125, 287, 458},
       {287, 125, 743, 458},
       250,
       "the viewer of a 1024x768 window"},
      {800,
       kNameTitleWidth,
       kNameTitleWidth,
       {10, 125, 470, 458},
       {470, 125, 790, 458},
       250,
       "800 pixels with short labels: the list right of 500 would leave Value 220"},
      {600,
       kContactNameWidth,
       122,
       {10, 125, 203, 458},
       {203, 125, 590, 458},
       250,
       "the text pane keeps a third of the body; Name is cut to leave Value its 250 pixels"},
      {400,
       kContactNameWidth,
       kNameTitleWidth,
       {10, 125, 136, 458},
       {136, 125, 390, 458},
       184,
       "too narrow for a Value of 250 pixels: Name keeps its title's width, Value gets the rest"},
      {100,
       kContactNameWidth,
       kNameTitleWidth,
       {10, 125, 36, 458},
       {36, 125, 90, 458},
       0,
       "too narrow for any Value"},
  };
  for (const BodyCase& c : cases) ExpectLayout(c);
}

// "Name" is no wider than leaves "Value" 250 pixels in the widest list the text pane allows (the
// pane keeping a third of the body): a longer label is cut there.
TEST(ViewerBodyLayoutTest, ALongLabelIsCutWhereValueKeepsItsWidth) {
  const BodyCase cases[] = {
      {753,
       kLongNameWidth,
       224,
       {10, 125, 254, 458},
       {254, 125, 743, 458},
       250,
       "120-character labels in the viewer of a 1024x768 window"},
      {753,
       224,
       224,
       {10, 125, 254, 458},
       {254, 125, 743, 458},
       250,
       "the widest label shown whole there"},
      {753, 225, 224, {10, 125, 254, 458}, {254, 125, 743, 458}, 250, "one pixel wider: cut"},
      {1329,
       kLongNameWidth,
       608,
       {10, 125, 446, 458},
       {446, 125, 1319, 458},
       250,
       "120-character labels in the viewer of a 1600x1000 window: the text pane gives way"},
      {1800,
       kLongNameWidth,
       kLongNameWidth,
       {10, 125, 500, 458},
       {500, 125, 1790, 458},
       389,
       "a viewer wide enough to show them whole"},
  };
  for (const BodyCase& c : cases) ExpectLayout(c);
}

// A note shows only the text pane, which keeps its place left of x = 500.
TEST(ViewerBodyLayoutTest, WithoutTheListTheTextPaneKeepsItsPlace) {
  const ViewerBodyLayout layout = LayOutViewerBody({.cx = 753,
                                                    .cy = 468,
                                                    .listShown = false,
                                                    .nameWidth = kNameTitleWidth,
                                                    .nameTitleWidth = kNameTitleWidth,
                                                    .listChrome = kChrome});
  EXPECT_EQ(layout.textPane, (PaneCorners{10, 125, 500, 458}));
}

}  // namespace
