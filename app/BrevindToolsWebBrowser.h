// The embedded web browser of the preview viewer, on the desktop's HTML view.
//
// Message bodies are untrusted, so the view is locked down before its first page: page scripts
// do not run, every navigation away from local files is refused (a link in a body opens
// nothing), and sub-resources (images, style sheets) are never fetched, neither remote ones nor
// local files. The page gets no right clicks (no context menu) and no system keys (Alt
// combinations, F10).
#pragma once

#include <wx/webview.h>

#include "platform/WString.h"

class CBrevindToolsWebBrowser {
 public:
  // Creates the view with the viewer as parent (UI thread); false when no view can be made.
  bool CreateBrowser(wxWindow* parent, wxWindowID id);
  wxWebView* GetWindow() const { return m_view; }

  // Loads a local file path (or a URL). A file is read at once, so the caller may delete it as
  // soon as this returns; it is shown as if loaded from its path. UI thread.
  void Navigate(const WString& url);

 private:
  void LockDown();

  wxWebView* m_view = nullptr;
};
