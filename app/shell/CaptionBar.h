// The bar under the ribbon that names what the program shows or does: one line of text,
// left-aligned, on a flat band in the colours of the visual look.
#pragma once

#include <wx/panel.h>

#include "platform/WString.h"

class CaptionBar : public wxPanel {
 public:
  static constexpr int kHeight = 26;
  static constexpr int kTextIndent = 8;

  CaptionBar(wxWindow* parent, int id);

  void SetText(const WString& text);
  const WString& GetText() const { return text_; }
  void SetColours(const wxColour& background, const wxColour& border, const wxColour& text);
  // The font the text is drawn in: the window's regular font.
  wxFont TextFont() const { return GetFont(); }

 private:
  void OnPaint(wxPaintEvent&);

  WString text_;
  wxColour background_;
  wxColour border_;
  wxColour textColour_;
};
