// The main frame's panes and view: creating and docking them, the accessors through which the
// rest of the program reaches their windows, and the messages that reach those windows.
#include <wx/aui/aui.h>

#include "app/grid/BrevindGridCtrl.h"
#include "app/shell/DockingManager.h"
#include "app/shell/MainFrame.h"
#include "app/shell/OutputPaneSplit.h"
#include "app/shell/OutputWnd.h"
#include "app/shell/TarnwickApp.h"
#include "app/shell/TarnwickView.h"
#include "app/tree/FileView.h"
#include "platform/ui/ResourceImages.h"

namespace {

// Best width of the folder list when docked; the pane may still shrink to its 120-pixel minimum.
constexpr int kFolderListWidth = 260;

// Docked panes stay where they are: no floating, moving or closing.
wxAuiPaneInfo FixedPane(const char* name) {
  // Used by both docked panes, each of which adds its own caption, side and sizes to this base.
  return wxAuiPaneInfo().Name(name).CloseButton(false).Floatable(false).Movable(false).Dockable(
      false);
}

}  // namespace

// Builds the centre view. A view whose grid could not be made is refused, since the output pane's
// sizing and the grid accessor depend on that grid. Any exception also gives FALSE.
BOOL CMainFrame::CreateMainView() {
  try {
    auto* view = new CTarnwickView(m_wndDockHost, this);
    if (view->GetGridCtrl() == nullptr) return FALSE;
    SetMainView(view);
    m_auiManager->AddPane(view, wxAuiPaneInfo().Name("view").CenterPane().PaneBorder(false));
    return TRUE;
  } catch (...) {
    return FALSE;
  }
}

// The folder list comes first, then the output pane. If either cannot be created, the call ends
// with FALSE before the later pane or the icons are set. Layer 1 puts the folder list outside the
// layer-0 bottom pane, so it runs the full height at the left while the output pane sits only
// under the view.
BOOL CMainFrame::CreateDockingWindows() {
  try {
    m_wndFileView = new CFileView();
    if (!m_wndFileView->Create(m_wndDockHost, ID_FOLDER_LIST_PANE, this)) return FALSE;
    SetFileView(m_wndFileView);
    m_auiManager->AddPane(m_wndFileView, FixedPane("folders")
                                             .Caption("Folder List")
                                             .Left()
                                             .Layer(1)
                                             .BestSize(wxSize(kFolderListWidth, -1))
                                             .MinSize(wxSize(120, -1)));
    m_wndOutput = new COutputWnd();
    if (!m_wndOutput->Create(m_wndDockHost, ID_OUTPUT_PANE)) return FALSE;
    SetOutputWnd(m_wndOutput);
    m_auiManager->AddPane(m_wndOutput,
                          FixedPane("output").Caption(" ").CaptionVisible(false).Bottom().MinSize(
                              wxSize(-1, kOutputPaneMinHeight)));
    SetDockingWindowIcons(theApp.m_bHighColorIcons);
    return TRUE;
  } catch (...) {
    return FALSE;
  }
}

void CMainFrame::FollowWindowHeightWithOutputPane() {
  // The docking manager asks this lambda for the output pane's dock height, giving it the docking
  // area's height and the user's last sash drag.
  m_auiManager->FollowAreaHeight(m_wndOutput, [this](int areaHeight, const SashDrag& drag) {
    return OutputPaneHeightFor(areaHeight, drag);
  });
}

int CMainFrame::OutputPaneHeightFor(int areaHeight, const SashDrag& drag) const {
  OutputPaneSplit split;
  split.areaHeight = areaHeight;
  split.drag = drag;
  split.sashSize = m_auiManager->GetArtProvider()->GetMetric(wxAUI_DOCKART_SASH_SIZE);
  // Without a grid, both grid heights stay 0. For example, with an area of 800, no drag, a sash of
  // 5, a header of 40 and rows of 20, the share is 480. Eight rows need 200, which leaves 595, so
  // the pane gets 480.
  if (const CBrevindGridCtrl* grid = GetMainViewGrid()) {
    split.gridFixedHeight = grid->GetColLabelSize();
    split.gridRowHeight = grid->GetDefaultRowSize();
  }
  return OutputPaneHeight(split);
}

void CMainFrame::SetDockingWindowIcons(BOOL highColor) {
  const wxBitmap icon =
      LoadResourceBitmap(highColor ? "icon166_output_pane_hc" : "icon165_output_pane");
  // A bitmap that fails to load leaves the pane's icon as it was.
  if (icon.IsOk()) m_auiManager->GetPane(m_wndOutput).Icon(icon);
}

// These accessors give null while the pane or view is not set, so callers must check the result.
CTabWnd* CMainFrame::GetOutputTabs() const {
  return m_pOutputWnd != nullptr ? m_pOutputWnd->GetOutputTabs() : nullptr;
}

CBrevindListCtrl* CMainFrame::GetLogList() const {
  return m_pOutputWnd != nullptr ? m_pOutputWnd->GetLogList() : nullptr;
}

CBrevindStaticViewer* CMainFrame::GetPreviewViewer() const {
  return m_pOutputWnd != nullptr ? m_pOutputWnd->GetPreviewViewer() : nullptr;
}

CXHtmlTree* CMainFrame::GetFolderTree() const {
  return m_pFileView != nullptr ? m_pFileView->GetTreeCtrl() : nullptr;
}

CBrevindGridCtrl* CMainFrame::GetMainViewGrid() const {
  return m_pMainView != nullptr ? m_pMainView->GetGridCtrl() : nullptr;
}

LRESULT CMainFrame::OnShowOutputTab(WPARAM wParam, LPARAM) {
  try {
    // An index past the last tab changes nothing.
    if (m_pOutputTabs != nullptr && wParam < m_pOutputTabs->GetPageCount()) {
      m_pOutputTabs->SetActiveTab(static_cast<int>(wParam));
    }
  } catch (...) {
  }
  return 1;
}

LRESULT CMainFrame::OnLoadPreviewFile(WPARAM, LPARAM) {
  try {
    const WString path = m_strPreviewFile;
    if (m_pPreviewViewer != nullptr) {
      m_pPreviewViewer->NavigatePreview(path);
      m_pPreviewViewer->Refresh();
    }
  } catch (...) {
  }
  return 1;
}

// The sender leaves the text in m_strLogLine before sending, as OnClose does, and the line goes to
// the end of the list. Exceptions are swallowed and the message still counts as handled.
LRESULT CMainFrame::OnAppendLog(WPARAM, LPARAM) {
  try {
    if (m_pLogList != nullptr) m_pLogList->InsertItem(m_pLogList->GetItemCount(), m_strLogLine);
  } catch (...) {
  }
  return 1;
}
