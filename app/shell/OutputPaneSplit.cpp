#include "app/shell/OutputPaneSplit.h"

#include <algorithm>
#include <cstdint>

namespace {

// The drag's share of an area of areaHeight pixels, rounded to the nearest pixel.
int DraggedShare(const SashDrag& drag, int areaHeight) {
  const std::int64_t scaled = static_cast<std::int64_t>(areaHeight) * drag.paneHeight;
  return static_cast<int>((2 * scaled + drag.areaHeight) / (2 * std::int64_t{drag.areaHeight}));
}

// The share capped where the grid would show fewer than gridRows rows, and at least the pane's
// least height.
int KeepGridRows(const OutputPaneSplit& split, int share, int gridRows) {
  const int gridNeeds = split.gridFixedHeight + gridRows * split.gridRowHeight;
  const int leftByGrid = split.areaHeight - split.sashSize - gridNeeds;
  return std::max(kOutputPaneMinHeight, std::min(share, leftByGrid));
}

}  // namespace

int OutputPaneHeight(const OutputPaneSplit& split) {
  const SashDrag& drag = split.drag;
  if (drag.areaHeight <= 0) {
    const int share = split.areaHeight * kOutputShareNumerator / kOutputShareDenominator;
    return KeepGridRows(split, share, kGridRowsKept);
  }
  if (split.areaHeight == drag.areaHeight) return drag.paneHeight;
  const int share = DraggedShare(drag, split.areaHeight);
  return KeepGridRows(split, share, kGridRowsKeptAfterDrag);
}
