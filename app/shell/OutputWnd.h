// The output pane: a tab window with the "Log Window" list, into which the frame appends the
// activity lines, and the "File Viewer" preview viewer.
#pragma once

#include <wx/font.h>
#include <wx/panel.h>

#include "app/shell/TabWnd.h"
#include "app/viewer/BrevindListCtrl.h"
#include "app/viewer/BrevindStaticViewer.h"

// Child window ids.
constexpr int IDC_OUTPUT_TABS = 331;
constexpr int IDC_OUTPUT_LOG = 332;
constexpr int IDC_OUTPUT_VIEWER = 333;

// Tab indexes.
constexpr int OUTPUT_TAB_LOG = 0;
constexpr int OUTPUT_TAB_VIEWER = 1;

class COutputWnd : public wxPanel {
 public:
  // Creates the pane and its windows (UI thread); false when the tab window or the log list
  // cannot be made. The viewer's own result is not needed by the pane.
  bool Create(wxWindow* parent, wxWindowID id);

  CTabWnd* GetOutputTabs() const { return m_wndTabs; }
  CBrevindListCtrl* GetLogList() { return &m_wndLogList; }
  CBrevindStaticViewer* GetPreviewViewer() const { return m_wndPreviewViewer; }

  // Width of the log list's one column, whatever the pane's width.
  static constexpr int kLogColumnWidth = 1500;

  wxFont m_font;
  CTabWnd* m_wndTabs = nullptr;
  CBrevindListCtrl m_wndLogList;
  CBrevindStaticViewer* m_wndPreviewViewer = nullptr;

 private:
  void OnSize(wxSizeEvent& event);
};
