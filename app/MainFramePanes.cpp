// The main frame's panes and view: creating and docking them, and the messages that reach
// the windows inside them.
#include <wx/aui/framemanager.h>
#include <wx/panel.h>

#include "app/MainFrame.h"
#include "app/TarnwickApp.h"

// Adds a plain panel as the centre pane of the dock host's layout and always reports success.
BOOL CMainFrame::CreateMainView() {
  auto* view = new wxPanel(m_wndDockHost);
  m_auiManager->AddPane(view, wxAuiPaneInfo().Name("view").CenterPane());
  return TRUE;
}

// Docks the folder list on the left, in layer 1, at 240 pixels wide and at least 120. It is
// captioned, and it cannot be closed, floated or moved.
BOOL CMainFrame::CreateDockingWindows() {
  auto* folders = new wxPanel(m_wndDockHost, ID_FOLDER_LIST_PANE);
  m_auiManager->AddPane(folders, wxAuiPaneInfo()
                                     .Name("folders")
                                     .Caption("Folder List")
                                     .Left()
                                     .Layer(1)
                                     .BestSize(wxSize(240, -1))
                                     .MinSize(wxSize(120, -1))
                                     .CloseButton(false)
                                     .Floatable(false)
                                     .Movable(false));
  // The output pane docks along the bottom, 260 pixels high and at least 100. It has no caption
  // bar and the same fixed behaviour as the folder list.
  auto* output = new wxPanel(m_wndDockHost, ID_OUTPUT_PANE);
  m_auiManager->AddPane(output, wxAuiPaneInfo()
                                    .Name("output")
                                    .Bottom()
                                    .BestSize(wxSize(-1, 260))
                                    .MinSize(wxSize(-1, 100))
                                    .CaptionVisible(false)
                                    .CloseButton(false)
                                    .Floatable(false)
                                    .Movable(false));
  // Icons follow the application object's high-colour flag.
  SetDockingWindowIcons(theApp.m_bHighColorIcons);
  return TRUE;
}

void CMainFrame::SetDockingWindowIcons(BOOL) {}

// Each of these five accessors returns null, so a caller must test the pointer before using it.
CTabWnd* CMainFrame::GetOutputTabs() const {
  return nullptr;
}
CBrevindListCtrl* CMainFrame::GetLogList() const {
  return nullptr;
}
CBrevindStaticViewer* CMainFrame::GetPreviewViewer() const {
  return nullptr;
}
CXHtmlTree* CMainFrame::GetFolderTree() const {
  return nullptr;
}
CBrevindGridCtrl* CMainFrame::GetMainViewGrid() const {
  return nullptr;
}

// These three message handlers ignore both parameters and return 1.
LRESULT CMainFrame::OnShowOutputTab(WPARAM, LPARAM) {
  return 1;
}
LRESULT CMainFrame::OnLoadPreviewFile(WPARAM, LPARAM) {
  return 1;
}
LRESULT CMainFrame::OnAppendLog(WPARAM, LPARAM) {
  return 1;
}
