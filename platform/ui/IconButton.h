// A flat icon button with a tooltip: drawn without a frame over its parent's background,
// showing a darkened copy of its icon normally and the icon itself while the pointer is over it.
#pragma once

#include <wx/bmpbuttn.h>
#include <wx/gdicmn.h>

wxBitmapButton* CreateIconButton(wxWindow* parent, wxWindowID id, const wxRect& rect,
                                 const wxBitmap& icon, const wxString& tooltip);

// The icon darkened the way the button shows it while the pointer is elsewhere.
wxBitmap DarkenedCopy(const wxBitmap& icon);
