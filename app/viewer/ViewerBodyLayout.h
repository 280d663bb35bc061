// Where the preview viewer's text pane and name/value list stand below its header band, and how
// wide the list's "Name" and "Value" columns are, computed from the viewer's client size without
// a window.
//
// The text pane stands left of x = 500 and the list right of it while that leaves "Value" at
// least kMinValueWidth pixels. In a narrower viewer the text pane gives a shown list the width it
// needs for that, down to a third of the body's width. "Name" is as wide as its longest label,
// but no wider than leaves "Value" its kMinValueWidth pixels in the widest list that rule allows,
// and never narrower than its title: a longer label is cut (the list ends it with an ellipsis;
// the user widens the column by hand to read it whole). "Value" takes the rest of the list's
// width, which in a very narrow viewer is less than kMinValueWidth.
#pragma once

// Windows-style (left, top)-(right, bottom) in the viewer's client coordinates.
struct PaneCorners {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const PaneCorners&) const = default;
};

struct ViewerBodyLayout {
  PaneCorners textPane;
  // The name/value list, and the edit that shares its place.
  PaneCorners fieldList;
  int nameWidth = 0;
  int valueWidth = 0;
};

// The body's edges in the viewer: 10 pixels in from the sides and the bottom, below the header
// band and the attachment strip.
constexpr int kBodyInset = 10;
constexpr int kBodyTop = 125;
// Where the text pane ends and the list begins while the viewer is wide enough.
constexpr int kTextPaneRight = 500;
// The narrowest "Value" column the list is given room for.
constexpr int kMinValueWidth = 250;

// What the layout is computed from, in pixels.
struct ViewerBodyMeasures {
  // The viewer's client size.
  int cx = 0;
  int cy = 0;
  // Whether the name/value list shows (a note shows only the text pane).
  bool listShown = false;
  // The width "Name" needs for its title and its longest label.
  int nameWidth = 0;
  // The width "Name" needs for its title alone: the narrowest it is made.
  int nameTitleWidth = 0;
  // The list's width that no column can use (its border and vertical scroll bar).
  int listChrome = 0;
};

ViewerBodyLayout LayOutViewerBody(const ViewerBodyMeasures& m);
