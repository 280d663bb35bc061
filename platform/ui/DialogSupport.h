// What the program's dialogs share: layout in dialog units at a fixed dialog font, and the
// key filter that keeps Enter and Escape from ending a dialog.
#pragma once

#include <wx/dialog.h>
#include <wx/gdicmn.h>

// Sets the dialog font the dialog-unit layouts are designed for (8 pt sans), so that
// ConvertDialogToPixels gives sizes close to the designed ones.
void ApplyDialogFont(wxWindow* dialog);

// A rectangle given in dialog units (x, y, width, height) in pixels of this dialog.
wxRect DialogRect(wxWindow* dialog, int x, int y, int width, int height);

// Drops every key-down of Enter or Escape before the dialog or its controls see it.
void InstallEnterEscapeFilter(wxDialog* dialog);
