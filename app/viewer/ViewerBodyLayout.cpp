#include "app/viewer/ViewerBodyLayout.h"

#include <algorithm>

namespace {

int BodyRight(const ViewerBodyMeasures& m) {
  return m.cx - kBodyInset;
}

// The x left of which the text pane never gives way: it keeps a third of the body's width.
int NarrowestTextRight(const ViewerBodyMeasures& m) {
  return kBodyInset + (BodyRight(m) - kBodyInset) / 3;
}

// "Name" as wide as its labels, cut where the widest list would leave "Value" less than its
// readable width, but never narrower than its title.
int NameWidth(const ViewerBodyMeasures& m) {
  const int widestList = BodyRight(m) - NarrowestTextRight(m);
  const int widestName = widestList - m.listChrome - kMinValueWidth;
  return std::max(m.nameTitleWidth, std::min(m.nameWidth, widestName));
}

// The x where the text pane ends and the list begins.
int ListLeft(const ViewerBodyMeasures& m, int nameWidth) {
  const int right = BodyRight(m);
  const int listNeeds = nameWidth + kMinValueWidth + m.listChrome;
  if (!m.listShown || right - kTextPaneRight >= listNeeds) return kTextPaneRight;
  return std::max(right - listNeeds, NarrowestTextRight(m));
}

}  // namespace

ViewerBodyLayout LayOutViewerBody(const ViewerBodyMeasures& m) {
  const int nameWidth = NameWidth(m);
  const int listLeft = ListLeft(m, nameWidth);
  const int right = BodyRight(m);
  const int bottom = m.cy - kBodyInset;
  ViewerBodyLayout layout;
  layout.textPane = {kBodyInset, kBodyTop, listLeft, bottom};
  layout.fieldList = {listLeft, kBodyTop, right, bottom};
  layout.nameWidth = nameWidth;
  layout.valueWidth = std::max(0, right - listLeft - m.listChrome - nameWidth);
  return layout;
}
