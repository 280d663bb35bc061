// Maximising a top-level window without losing its normal size. The toolkit shows a new window
// only once the window manager has said how large its frame is; until then the native window is
// a 2x1 placeholder. Maximised in that state, the window manager takes the placeholder for the
// normal size, and un-maximising leaves the user a window of 2x1 pixels. UI thread.
#pragma once

#include <wx/toplevel.h>

// Maximises window as soon as it is on the screen at its normal size (at once if it is already).
void MaximizeOnceMapped(wxTopLevelWindow* window);
