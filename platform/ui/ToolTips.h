// Tooltips a window shows for a part of itself (an item under the pointer) rather than for the
// whole window.
#pragma once

#include <wx/window.h>

// Shows the window's tooltip now if the pointer rests over the window, without waiting for the
// pointer to move again: the window decides itself how long the pointer must rest.
void ShowToolTipNow(wxWindow* window);
