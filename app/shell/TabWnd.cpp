/*
 * Sets up the tab window's look. The active tab is set and read through RunOnUiThread, and
 * GetActiveTab reads the index its lambda wrote once that call returns.
 */
#include "app/shell/TabWnd.h"

#include "platform/Messages.h"

CTabWnd::CTabWnd(wxWindow* parent, wxWindowID id)
    : wxAuiNotebook(parent, id, wxDefaultPosition, wxDefaultSize,
                    wxAUI_NB_BOTTOM | wxAUI_NB_SCROLL_BUTTONS) {
  SetArtProvider(new wxAuiSimpleTabArt);
}

void CTabWnd::SetActiveTab(int index) {
  RunOnUiThread([&] {
    if (index >= 0 && static_cast<size_t>(index) < GetPageCount()) SetSelection(index);
  });
}

int CTabWnd::GetActiveTab() const {
  int index = -1;
  RunOnUiThread([&] { index = GetSelection(); });
  return index;
}
