/*
 * Scales the work area by the fraction and centres it: a 1920-wide area gives width 1440 at x
 * offset (1920 - 1440) / 2 = 240.
 */
#include "app/shell/FramePlacement.h"

ScreenRect NormalFrameRect(const ScreenRect& workArea) {
  ScreenRect rect;
  rect.width = workArea.width * kNormalFrameNumerator / kNormalFrameDenominator;
  rect.height = workArea.height * kNormalFrameNumerator / kNormalFrameDenominator;
  rect.x = workArea.x + (workArea.width - rect.width) / 2;
  rect.y = workArea.y + (workArea.height - rect.height) / 2;
  return rect;
}
