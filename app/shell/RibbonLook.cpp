/*
 * Gives the ribbon an art provider with the aqua scheme, whose panels are widened to fit their
 * labels. It also sets the docking panes' caption, border and sash colours. The three caption
 * colours are shared with other code through the header.
 */
#include "app/shell/RibbonLook.h"

#include <wx/aui/aui.h>
#include <wx/dc.h>
#include <wx/ribbon/panel.h>

#include <algorithm>

const wxColour kCaptionBackground(221, 236, 250);
const wxColour kCaptionBorder(141, 178, 227);
const wxColour kCaptionText(21, 66, 139);

namespace {

const wxColour kLookPrimary(191, 219, 243);
const wxColour kLookSecondary(255, 214, 112);
const wxColour kLookTertiary(0, 0, 0);
// The label of a disabled button, greyed like its picture.
const wxColour kDisabledLabel(141, 141, 141);
// Room left and right of a panel's label.
constexpr int kPanelLabelMargin = 10;

}  // namespace

// Passing false skips the base's default colour scheme, which the next line sets instead. The
// disabled-label colour is set after the scheme, which sets the provider's colours from its three.
AquaRibbonArt::AquaRibbonArt() : wxRibbonMSWArtProvider(false) {
  SetColourScheme(kLookPrimary, kLookSecondary, kLookTertiary);
  SetColour(wxRIBBON_ART_BUTTON_BAR_LABEL_DISABLED_COLOUR, kDisabledLabel);
}

wxRibbonArtProvider* AquaRibbonArt::Clone() const {
  auto* copy = new AquaRibbonArt();
  CloneTo(copy);
  return copy;
}

// The label's width in the panel label font, plus the margin at each side: a label 80 pixels wide
// asks for 100.
int AquaRibbonArt::MinimumPanelWidth(wxDC& dc, const wxRibbonPanel* wnd) const {
  dc.SetFont(m_panel_label_font);
  return dc.GetTextExtent(wnd->GetLabel()).x + 2 * kPanelLabelMargin;
}

wxSize AquaRibbonArt::GetPanelSize(wxDC& dc, const wxRibbonPanel* wnd, wxSize client_size,
                                   wxPoint* client_offset) {
  wxSize size = wxRibbonMSWArtProvider::GetPanelSize(dc, wnd, client_size, client_offset);
  const int minimum = MinimumPanelWidth(dc, wnd);
  size.x = std::max(size.x, minimum);
  return size;
}

void ApplyDockingLook(wxAuiDockArt* art) {
  art->SetColour(wxAUI_DOCKART_INACTIVE_CAPTION_COLOUR, wxColour(227, 239, 255));
  art->SetColour(wxAUI_DOCKART_INACTIVE_CAPTION_GRADIENT_COLOUR, wxColour(175, 210, 255));
  art->SetColour(wxAUI_DOCKART_INACTIVE_CAPTION_TEXT_COLOUR, kCaptionText);
  art->SetColour(wxAUI_DOCKART_ACTIVE_CAPTION_COLOUR, wxColour(255, 236, 181));
  art->SetColour(wxAUI_DOCKART_ACTIVE_CAPTION_GRADIENT_COLOUR, wxColour(255, 214, 112));
  art->SetColour(wxAUI_DOCKART_ACTIVE_CAPTION_TEXT_COLOUR, kCaptionText);
  art->SetColour(wxAUI_DOCKART_BORDER_COLOUR, kCaptionBorder);
  // The background and sash take the ribbon's primary blue; captions are 22 pixels tall with a
  // vertical gradient.
  art->SetColour(wxAUI_DOCKART_BACKGROUND_COLOUR, wxColour(191, 219, 243));
  art->SetColour(wxAUI_DOCKART_SASH_COLOUR, wxColour(191, 219, 243));
  art->SetMetric(wxAUI_DOCKART_CAPTION_SIZE, 22);
  art->SetMetric(wxAUI_DOCKART_GRADIENT_TYPE, wxAUI_GRADIENT_VERTICAL);
}
