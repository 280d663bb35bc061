/*
 * Draws a one-line caption by hand. SetText and SetColours store their value and call Refresh, and
 * OnPaint repaints the whole band from the stored text and colours.
 */
#include "app/shell/CaptionBar.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include "platform/ui/WxString.h"

CaptionBar::CaptionBar(wxWindow* parent, int id)
    : wxPanel(parent, id, wxDefaultPosition, wxSize(-1, kHeight), wxFULL_REPAINT_ON_RESIZE),
      background_(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)),
      border_(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)),
      textColour_(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT)) {
  // wxAutoBufferedPaintDC needs the paint background style, and it stops the band being erased
  // before each repaint.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetMinSize(wxSize(-1, kHeight));
  Bind(wxEVT_PAINT, &CaptionBar::OnPaint, this);
}

void CaptionBar::SetText(const WString& text) {
  text_ = text;
  Refresh();
}

void CaptionBar::SetColours(const wxColour& background, const wxColour& border,
                            const wxColour& text) {
  background_ = background;
  border_ = border;
  textColour_ = text;
  Refresh();
}

void CaptionBar::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const wxSize size = GetClientSize();
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(background_));
  dc.DrawRectangle(0, 0, size.x, size.y);
  dc.SetPen(wxPen(border_));
  // The border is the client area's bottom row of pixels.
  dc.DrawLine(0, size.y - 1, size.x, size.y - 1);
  dc.SetFont(TextFont());
  dc.SetTextForeground(textColour_);
  const wxString text = ToWx(text_);
  // An empty caption is measured by a sample with ascender and descender, so the centring uses a
  // line's height. With a 26-pixel band and 16-pixel text, the text starts at (26 - 16) / 2 = 5.
  const int textHeight = dc.GetTextExtent(text.empty() ? wxString("Ag") : text).y;
  dc.DrawText(text, kTextIndent, (size.y - textHeight) / 2);
}
