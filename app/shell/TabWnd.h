// The output pane's tab window: tabs along the bottom edge, flat, without close buttons.
#pragma once

#include <wx/aui/auibook.h>

class CTabWnd : public wxAuiNotebook {
 public:
  CTabWnd(wxWindow* parent, wxWindowID id);

  // Makes tab index the active tab; an index that names no tab changes nothing. Callable from
  // any thread.
  void SetActiveTab(int index);
  int GetActiveTab() const;
};
