// The dialog a test is waiting for: the one shown modally at the moment.
#pragma once

#include <wx/dialog.h>
#include <wx/toplevel.h>

// The top-level dialog now in its modal loop, or null.
inline wxDialog* ShownModalDialog() {
  for (wxWindow* window : wxTopLevelWindows) {
    auto* dialog = wxDynamicCast(window, wxDialog);
    if (dialog != nullptr && dialog->IsModal()) return dialog;
  }
  return nullptr;
}
