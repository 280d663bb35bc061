// Showing a top-level window where the program placed it, and maximising it without losing its
// normal size. The toolkit shows a new window only once the window manager has said how large its
// frame is; until then the native window is a 2x1 placeholder at the screen's corner. Maximised in
// that state, the window manager takes the placeholder for the normal size, and un-maximising
// leaves the user a window of 2x1 pixels. UI thread.
#pragma once

#include <wx/toplevel.h>

// Shows window at the position it was moved to. Under a window manager the toolkit maps the
// placeholder where it was created once the manager has told it where it stands, without moving it
// to the position first; a manager that honours a program's position (the window says it gives
// one) then places the window, and later restores it from maximised, at the screen's corner. The
// native window is moved to the position before it is mapped. Without a window manager the window
// is shown at once, where the toolkit places it.
void ShowAtItsPosition(wxTopLevelWindow* window);

// Maximises window as soon as it is on the screen at its normal size (at once if it is already).
void MaximizeOnceMapped(wxTopLevelWindow* window);
