#include "app/shell/OutputPaneSplit.h"

#include <algorithm>

int OutputPaneHeight(const OutputPaneSplit& split) {
  const int share = split.areaHeight * kOutputShareNumerator / kOutputShareDenominator;
  const int gridNeeds = split.gridFixedHeight + kGridRowsKept * split.gridRowHeight;
  const int leftByGrid = split.areaHeight - split.sashSize - gridNeeds;
  return std::max(kOutputPaneMinHeight, std::min(share, leftByGrid));
}
