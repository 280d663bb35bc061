#include "app/viewer/ViewerBodyLayout.h"

#include <algorithm>

namespace {

// The x where the text pane ends and the list begins.
int ListLeft(const ViewerBodyMeasures& m) {
  const int right = m.cx - kBodyInset;
  const int listNeeds = m.nameWidth + kMinValueWidth + m.listChrome;
  if (!m.listShown || right - kTextPaneRight >= listNeeds) return kTextPaneRight;
  const int narrowestTextRight = kBodyInset + (right - kBodyInset) / 3;
  return std::max(right - listNeeds, narrowestTextRight);
}

}  // namespace

ViewerBodyLayout LayOutViewerBody(const ViewerBodyMeasures& m) {
  const int listLeft = ListLeft(m);
  const int right = m.cx - kBodyInset;
  const int bottom = m.cy - kBodyInset;
  ViewerBodyLayout layout;
  layout.textPane = {kBodyInset, kBodyTop, listLeft, bottom};
  layout.fieldList = {listLeft, kBodyTop, right, bottom};
  layout.nameWidth = m.nameWidth;
  layout.valueWidth = std::max(0, right - listLeft - m.listChrome - m.nameWidth);
  return layout;
}
