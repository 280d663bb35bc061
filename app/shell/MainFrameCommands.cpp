// The main frame's private message map, its shell commands (Stop, Help, About, Close), the
// temporary folder for preview files, the grid-row locators and the worker thread.
#include <wx/app.h>
#include <wx/event.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <thread>

#include "app/shell/CaptionBar.h"
#include "app/shell/MainFrame.h"
#include "app/shell/RibbonStatusBar.h"
#include "app/shell/TarnwickApp.h"
#include "app/shell/TempFolder.h"
#include "archive/OlmMessages.h"
#include "platform/MessageBox.h"
#include "platform/ui/WxDispatcher.h"

namespace {

constexpr char16_t kHelpPageAddress[] = u"https://zelqor-quillon.example/help/";
constexpr char16_t kProductPageAddress[] = u"https://zelqor-quillon.example/";
constexpr char16_t kWorkRunningMessage[] =
    u"Please stop the running process to continue the process.";
constexpr char16_t kStopQuestion[] = u"Are you sure to stop the running process?";
constexpr char16_t kStopBeforeClose[] =
    u"Please stop the running process to close the application.";
constexpr char16_t kCloseQuestion[] = u"Do you want to close the application?";
constexpr char16_t kClosedLogLine[] = u"Application has been closed.";

// A bound of the progress range: the whole 32-bit count (a listing's count of entries may pass
// 65,535), as far as the gauge can hold it.
int ProgressBound(WPARAM value) {
  return static_cast<int>(
      std::min<std::uint32_t>(static_cast<std::uint32_t>(value), std::numeric_limits<int>::max()));
}

}  // namespace

LRESULT CMainFrame::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PROGRESS_RESET:
      return OnProgressReset(wParam, lParam);
    case WM_PROGRESS_STEP:
      return OnProgressStep(wParam, lParam);
    case WM_SHOW_OUTPUT_TAB:
      return OnShowOutputTab(wParam, lParam);
    case WM_UPDATE_CAPTION:
      return OnUpdateCaption(wParam, lParam);
    case WM_LOAD_PREVIEW_FILE:
      return OnLoadPreviewFile(wParam, lParam);
    case WM_APPEND_LOG:
      return OnAppendLog(wParam, lParam);
    case WM_TREE_ITEM_CLICKED:
      return OnTreeItemClicked(wParam, lParam);
    case WM_SHOW_PREVIEW:
      return OnShowPreview(wParam, lParam);
    default:
      return 0;
  }
}

// The progress gauge keeps its values in thread-safe storage and repaints from them itself, so
// the scanner's many progress messages cost no trip to the UI thread.
bool CMainFrame::HandlesOnAnyThread(UINT message) const {
  return message == WM_PROGRESS_RESET || message == WM_PROGRESS_STEP;
}

LRESULT CMainFrame::OnProgressReset(WPARAM wParam, LPARAM lParam) {
  try {
    ProgressGauge* gauge = GetProgressGauge();
    if (gauge != nullptr) {
      gauge->SetRange(ProgressBound(wParam), ProgressBound(static_cast<WPARAM>(lParam)));
      gauge->SetPos(0);
    }
  } catch (...) {
  }
  return 1;
}

LRESULT CMainFrame::OnProgressStep(WPARAM wParam, LPARAM) {
  const auto position = static_cast<std::int32_t>(static_cast<std::uint32_t>(wParam));
  ProgressGauge* gauge = GetProgressGauge();
  if (position > 0 && gauge != nullptr) gauge->SetPos(position);
  return 1;
}

LRESULT CMainFrame::OnUpdateCaption(WPARAM, LPARAM) {
  try {
    const WString text = m_strCaptionText;
    if (m_wndCaptionBar != nullptr) m_wndCaptionBar->SetText(text);
  } catch (...) {
  }
  return 1;
}

void CMainFrame::OnStop() {
  if (theApp.IsProcessRunning() != 1) return;
  if (ShowMessageBox(this, kStopQuestion, kProductTitle, MB_YESNO | MB_ICONINFORMATION) == IDYES) {
    theApp.SetProcessRunning(0);
  }
}

void CMainFrame::OnUpdateStop(wxUpdateUIEvent& event) {
  event.Enable(theApp.IsProcessRunning() != 0);
}

void CMainFrame::OnHelp() {
  ShellOpenQuietly(kHelpPageAddress);
}

void CMainFrame::OnAbout() {
  m_dlgAbout.DoModal();
}

void CMainFrame::OnClose() {
  bool closing = false;
  try {
    if (theApp.IsProcessRunning() == 1) {
      ShowMessageBox(this, kStopBeforeClose, kProductTitle, MB_OK | MB_ICONINFORMATION);
      return;
    }
    if (ShowMessageBox(this, kCloseQuestion, kProductTitle, MB_YESNO | MB_ICONQUESTION) != IDYES) {
      return;
    }
    // From this answer on the program is ending: no worker shows a box any more, and a scan
    // still reading ends between two reads instead of running to its end. A stopped worker may
    // still be running: the temporary folder and the row locators it uses go only once it has
    // ended, and the process does not end in the middle of its work.
    closing = true;
    SilenceMessageBoxes(true);
    m_itemReader.m_archive.m_bStopScan = 1;
    EndWorkerThread();
    ShellOpenQuietly(kProductPageAddress);
    m_strLogLine = kClosedLogLine;
    SendMessage(this, WM_APPEND_LOG, 0, 0);
    // What cannot be undone comes last, after every step that may fail: the grid's rows keep
    // their locators until nothing can keep the window open any more.
    DeleteTempFolder();
    FreeItemLocators();
    m_processExit(0);
  } catch (...) {
    // The window stays open: its boxes show again and a later scan runs.
    if (closing) {
      m_itemReader.m_archive.m_bStopScan = 0;
      SilenceMessageBoxes(false);
    }
  }
}

WString CMainFrame::GetTempFolder() {
  try {
    return MakeTempFolder(g_strTempFolderPath);
  } catch (...) {
    return WString();
  }
}

void CMainFrame::DeleteFolderContents(WString path) {
  try {
    DeleteFolderContentsAt(path);
  } catch (...) {
  }
}

void CMainFrame::DeleteTempFolder() {
  try {
    DeleteFolderAt(GetTempFolder());
  } catch (...) {
  }
}

// The listing worker allocates each locator with malloc.
BOOL CMainFrame::FreeItemLocators() {
  for (OlmItemLocator*& locator : m_itemLocators) {
    std::free(locator);
    locator = nullptr;
  }
  m_itemLocators.clear();
  return TRUE;
}

BOOL CMainFrame::StartWorkerThread(std::function<void(CMainFrame*)> proc) {
  if (m_bWorkerAlive.load()) return FALSE;
  if (m_workerThread.joinable()) m_workerThread.join();
  m_bWorkerAlive.store(true);
  m_workerThread = std::thread([this, proc = std::move(proc)] {
    try {
      proc(this);
    } catch (...) {
      // A worker that fails ends its operation like one that finished.
      theApp.SetProcessRunning(0);
    }
    m_bWorkerAlive.store(false);
  });
  return TRUE;
}

bool CMainFrame::IsWorkRunning() const {
  return theApp.IsProcessRunning() == 1 || IsWorkerAlive();
}

void CMainFrame::ShowWorkRunningMessage() {
  ShowMessageBox(this, kWorkRunningMessage, kProductTitle, MB_OK | MB_ICONINFORMATION);
}

void CMainFrame::ClearFolderTree() {
  m_hListedFolder = nullptr;
  if (CXHtmlTree* tree = GetFolderTree()) tree->DeleteAllItems();
}

// The worker may be waiting for the UI thread (a window update, a message box), which is this
// thread: it is asked to stop and its calls are served until it has ended, so that joining it
// cannot block both threads. The frame's windows still exist while this runs.
void CMainFrame::EndWorkerThread() {
  if (!m_workerThread.joinable()) return;
  if (m_bWorkerAlive.load()) theApp.SetProcessRunning(0);
  while (m_bWorkerAlive.load()) {
    if (wxTheApp != nullptr) wxTheApp->ProcessPendingEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  m_workerThread.join();
}
