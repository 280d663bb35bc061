/*
 * Shared dialog setup: a fixed font so that dialog-unit conversion matches the designed layout,
 * dialog-unit rectangles converted through that font, and a key hook that swallows Enter and
 * Escape.
 */
#include "platform/ui/DialogSupport.h"

#include <wx/event.h>
#include <wx/font.h>

void ApplyDialogFont(wxWindow* dialog) {
  dialog->SetFont(wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
}

wxRect DialogRect(wxWindow* dialog, int x, int y, int width, int height) {
  const wxPoint origin = dialog->ConvertDialogToPixels(wxPoint(x, y));
  const wxSize size = dialog->ConvertDialogToPixels(wxSize(width, height));
  return wxRect(origin, size);
}

void InstallEnterEscapeFilter(wxDialog* dialog) {
  dialog->Bind(wxEVT_CHAR_HOOK, [](wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    // Returning without Skip consumes the key.
    if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER || key == WXK_ESCAPE) return;
    event.Skip();
  });
}
