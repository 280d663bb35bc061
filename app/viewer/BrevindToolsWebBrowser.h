// The embedded web browser of the preview viewer, on the program's locked-down HTML view
// (SafeWebView: no page scripts, only the pages the program asks for, no sub-resources). The page
// gets no right clicks (no context menu) and no system keys (Alt combinations, F10).
#pragma once

#include <wx/webview.h>

#include "platform/WString.h"
#include "platform/ui/SafeWebView.h"

class CBrevindToolsWebBrowser {
 public:
  // Creates the view with the viewer as parent (UI thread); false when no view can be made.
  bool CreateBrowser(wxWindow* parent, wxWindowID id);
  wxWebView* GetWindow() const { return m_view.GetWindow(); }

  // Shows the page file at path; it is read at once, so the caller may delete it as soon as this
  // returns. An empty path (no temporary folder) shows an empty page. UI thread.
  void Navigate(const WString& path);

 private:
  SafeWebView m_view;
};
