// The program's visual look, "Office 2007" in its aqua colours: the ribbon's art and the
// colours of the caption bar.
#pragma once

#include <wx/colour.h>
#include <wx/ribbon/art.h>

// The ribbon's drawing, with panels never narrower than their labels.
class AquaRibbonArt : public wxRibbonMSWArtProvider {
 public:
  AquaRibbonArt();

  wxRibbonArtProvider* Clone() const override;
  wxSize GetPanelSize(wxDC& dc, const wxRibbonPanel* wnd, wxSize client_size,
                      wxPoint* client_offset) override;

 private:
  int MinimumPanelWidth(wxDC& dc, const wxRibbonPanel* wnd) const;
};

class wxAuiDockArt;

// Gives the docking panes' captions and borders the look's colours.
void ApplyDockingLook(wxAuiDockArt* art);

extern const wxColour kCaptionBackground;
extern const wxColour kCaptionBorder;
extern const wxColour kCaptionText;
