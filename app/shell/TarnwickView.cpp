/*
 * Puts the item grid in the panel and lets a vertical sizer give it the whole client area.
 */
#include "app/shell/TarnwickView.h"

#include <wx/sizer.h>

#include "app/grid/BrevindGridCtrl.h"

CTarnwickView::CTarnwickView(wxWindow* parent, HWND notifyTarget)
    : wxPanel(parent, wxID_ANY), m_grid(new CBrevindGridCtrl(this, notifyTarget)) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_grid, 1, wxEXPAND);
  SetSizer(sizer);
}
