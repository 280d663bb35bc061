// Building dialogs in code the way a dialog template lays them out: each control at its
// rectangle, and button clicks routed to handlers by control id.
#pragma once

#include <wx/button.h>
#include <wx/dialog.h>

#include <utility>

// Creates a control of the given class at a rectangle in pixels (see DialogRect).
template <typename Control>
Control* CreateAt(wxWindow* dialog, wxWindowID id, const wxString& text, const wxRect& rect,
                  long style = 0) {
  return new Control(dialog, id, text, rect.GetPosition(), rect.GetSize(), style);
}

// Routes the click of each listed button id to its handler, like a message map's entries.
template <typename Dialog, std::size_t N>
void BindButtonClicks(Dialog* dialog, const std::pair<int, void (Dialog::*)()> (&entries)[N]) {
  for (const auto& [id, handler] : entries) {
    dialog->Bind(
        wxEVT_BUTTON, [dialog, handler = handler](wxCommandEvent&) { (dialog->*handler)(); }, id);
  }
}

// Ends the dialog with this result: a modal run returns it; a dialog shown without its own
// loop (as tests show it) is hidden and keeps the result as its return code.
inline void EndDialogWithResult(wxDialog* dialog, int result) {
  dialog->SetReturnCode(result);
  if (dialog->IsModal()) {
    dialog->EndModal(result);
  } else {
    dialog->Hide();
  }
}
