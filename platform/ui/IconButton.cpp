/*
 * Builds frameless bitmap buttons that show a darkened copy of their icon at rest and the icon
 * itself on hover or focus.
 */
#include "platform/ui/IconButton.h"

#include <wx/image.h>

namespace {

// Lightness for the resting state: 100 keeps the icon, lower values darken it.
constexpr int kRestingLightness = 75;

}  // namespace

wxBitmap DarkenedCopy(const wxBitmap& icon) {
  // An invalid bitmap is returned as it is, since it has no image to convert.
  if (!icon.IsOk()) return icon;
  return wxBitmap(icon.ConvertToImage().ChangeLightness(kRestingLightness));
}

wxBitmapButton* CreateIconButton(wxWindow* parent, wxWindowID id, const wxRect& rect,
                                 const wxBitmap& icon, const wxString& tooltip) {
  auto* button = new wxBitmapButton(parent, id, DarkenedCopy(icon), rect.GetPosition(),
                                    rect.GetSize(), wxBORDER_NONE);
  button->SetBitmapCurrent(icon);
  button->SetBitmapFocus(icon);
  button->SetToolTip(tooltip);
  // Matching the parent's colour keeps the borderless button from showing a different background.
  button->SetBackgroundColour(parent->GetBackgroundColour());
  return button;
}
