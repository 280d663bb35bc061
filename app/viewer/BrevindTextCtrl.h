// A multi-line text box of the preview viewer: the read-only rich-text pane and the edit.
// Every operation may be called from any thread: it runs on the UI thread through
// RunOnUiThread, in the caller's order.
#pragma once

#include <wx/textctrl.h>

#include "platform/WString.h"

class CBrevindTextCtrl {
 public:
  // style: the wx text-control flags wanted (UI thread).
  bool Create(wxWindow* parent, wxWindowID id, long style);
  wxTextCtrl* GetWindow() const { return m_window; }

  void SetWindowText(const WString& text);
  WString GetWindowText() const;
  void SetReadOnly(bool readOnly);
  // SW_SHOW or SW_HIDE.
  void ShowWindow(int command);
  bool IsWindowVisible() const;

 private:
  wxTextCtrl* m_window = nullptr;
};
