// An embedded HTML view for untrusted pages (message bodies), locked down before its first page:
// page scripts do not run; the view shows only the pages the program asks for (a link click, a
// refresh tag, a frame or a new window goes nowhere, whatever its address); no part of a page is
// ever fetched, neither from the network nor from a local file (images, style sheets, fonts).
// UI thread only.
#pragma once

#include <wx/string.h>
#include <wx/webview.h>

class SafeWebView {
 public:
  // Creates the view; false when the desktop has no HTML view. The process's main() must have
  // called ChooseWebViewRenderer(): without it the program stops here.
  bool Create(wxWindow* parent, wxWindowID id);
  wxWebView* GetWindow() const { return m_view; }

  // Shows the page file at path. The file is read at once, so the caller may delete it as soon
  // as this returns; the page carries the file's address. An empty path, or a file that cannot
  // be read, shows an empty page.
  void LoadPage(const wxString& path);

 private:
  void LockDown();
  void OnNavigating(wxWebViewEvent& event);
  // Loads address (a page the program asked for) and lets exactly that navigation through.
  void Expect(const wxString& address);

  wxWebView* m_view = nullptr;
  // The address of the page the program has just asked for; the one navigation allowed.
  wxString m_expectedAddress;
};
