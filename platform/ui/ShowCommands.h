// Show commands for the windows' ShowWindow operations, with the values the system uses, and
// showing and testing a window from any thread.
#pragma once

#include <wx/window.h>

#include "platform/Messages.h"

constexpr int SW_HIDE = 0;
constexpr int SW_SHOW = 5;

// Shows the window for SW_SHOW, hides it for SW_HIDE; runs on the UI thread.
inline void ShowWindowCommand(wxWindow* window, int command) {
  RunOnUiThread([&] { window->Show(command != SW_HIDE); });
}

inline bool IsWindowShown(const wxWindow* window) {
  bool shown = false;
  RunOnUiThread([&] { shown = window->IsShown(); });
  return shown;
}
