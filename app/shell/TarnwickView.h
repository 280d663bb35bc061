// The document view: the main window's client area, whose only work is to host the item grid.
#pragma once

#include <wx/panel.h>

#include "platform/Messages.h"

class CBrevindGridCtrl;

class CTarnwickView : public wxPanel {
 public:
  // notifyTarget receives the grid's click messages (the frame).
  CTarnwickView(wxWindow* parent, HWND notifyTarget = nullptr);

  CBrevindGridCtrl* GetGridCtrl() const { return m_grid; }

 private:
  CBrevindGridCtrl* m_grid;
};
