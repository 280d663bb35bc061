// Where the main frame stands when it is not maximised. The frame opens maximised, but the window
// manager restores it to the size and place it had before: three quarters of the desktop's work
// area each way, centred in it, so that a user who un-maximises it gets a window to work in.
#pragma once

// A rectangle on the screen, in pixels.
struct ScreenRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool operator==(const ScreenRect&) const = default;
};

// The restored frame's share of the work area each way, as a fraction.
constexpr int kNormalFrameNumerator = 3;
constexpr int kNormalFrameDenominator = 4;

// The frame's normal (restored) rectangle in the work area (the screen less panels and docks).
ScreenRect NormalFrameRect(const ScreenRect& workArea);
