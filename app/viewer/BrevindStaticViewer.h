// The "File Viewer" tab of the output pane: shows one item. A header band with the item's
// subject, sender, recipients and date; a strip with the names of its attachments and their file
// icons; and the body panes: the web browser for a message's HTML page, the name/value list for a
// contact, group or calendar event, a read-only text pane for notes and descriptions, and an edit.
//
// The operations and the child controls may be used from any thread (a preview worker fills the
// viewer): each step runs on the UI thread through RunOnUiThread, in the caller's order. The
// header strings are read by the paint step: workers set them with SetHeader.
#pragma once

#include <wx/font.h>
#include <wx/window.h>

#include "app/viewer/BrevindListCtrl.h"
#include "app/viewer/BrevindTextCtrl.h"
#include "app/viewer/BrevindToolsWebBrowser.h"
#include "app/viewer/PreviewContent.h"
#include "platform/WString.h"

class wxDC;

// Child control ids.
constexpr int IDC_VIEWER_ATTACHMENTS = 335;
constexpr int IDC_VIEWER_BROWSER = 338;
constexpr int IDC_VIEWER_RICHEDIT = 339;
constexpr int IDC_VIEWER_EDIT = 340;
constexpr int IDC_VIEWER_FIELDS = 341;

class CBrevindStaticViewer : public wxWindow {
 public:
  CBrevindStaticViewer();

  // Creates the window and its children (UI thread); false when the attachment list, the
  // name/value list or the browser cannot be made.
  bool Create(wxWindow* parent, wxWindowID id, const wxString& text);

  // Empties the header texts and the panes and hides the body panes; the browser keeps its page.
  void ResetPreview();
  // SW_SHOW or SW_HIDE for the browser, and for the edit, the text pane and the name/value list.
  void ShowPanes(int browserCommand, int panesCommand);
  // The browser loads a file path or URL.
  void NavigatePreview(WString path);
  // Sets the four header texts and repaints the header.
  void SetHeader(const WString& subject, const WString& from, const WString& to,
                 const WString& date);
  // Shows a preview in one UI step: the header, the attachment strip with its icons, the
  // name/value rows, the text pane and which body panes show. The page is loaded apart.
  void ShowPreview(const PreviewContent& content);
  // Repaints the viewer.
  void Invalidate(bool erase);
  // The paint step: background, header band and texts, frame (UI thread).
  void Paint(wxDC& dc);

  // The frame around the viewer: n one-pixel lines per side shading from colour a at the outer
  // edge toward b inside, and a black outline n - 1 pixels inside the edge.
  static void DrawGradientFrame(wxDC& dc, const wxRect& rect, int n, const wxColour& a,
                                const wxColour& b);

  int m_bShowHeader = 1;
  WString m_strSubject;
  WString m_strFrom;
  WString m_strTo;
  WString m_strHeaderLine4;
  WString m_strDate;
  wxFont m_fontBold;
  wxFont m_fontNormal;
  wxFont m_fontLarge;
  wxRect m_rcHeader;
  CBrevindListCtrl m_wndAttachmentList;
  CBrevindListCtrl m_wndFieldList;
  CBrevindToolsWebBrowser m_wndBrowser;
  // 1: the browser fills the viewer; 0: it sits below the header and the attachment strip.
  int m_bBrowserOnly = 0;
  CBrevindTextCtrl m_wndRichEdit;
  CBrevindTextCtrl m_wndEdit;
  // The width the list's "Name" column needs to show every label whole, set with the rows, and
  // the width its title needs; the body's layout makes it no wider than leaves "Value" readable.
  int m_nNameColumnWidth = 0;
  int m_nNameTitleWidth = 0;

 private:
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void PaintHeaderTexts(wxDC& dc);
  void LayoutChildren(int cx, int cy);
  // The text pane, the edit and the name/value list with its columns, for the client size and
  // the panes shown.
  void LayoutBodyPanes();

  // Cleared by the first paint of any viewer.
  static bool s_bFirstPaint;
};
