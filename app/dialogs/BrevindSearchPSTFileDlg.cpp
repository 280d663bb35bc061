#include "app/dialogs/BrevindSearchPSTFileDlg.h"

#include <wx/utils.h>

#include <array>
#include <atomic>
#include <functional>
#include <mutex>
#include <utility>

#include "app/dialogs/FolderFileSearch.h"
#include "app/shell/AppGlobals.h"
#include "app/shell/TarnwickApp.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/ui/DialogControls.h"
#include "platform/ui/DialogSupport.h"
#include "platform/ui/FilePickers.h"
#include "platform/ui/IconButton.h"
#include "platform/ui/ResourceImages.h"
#include "platform/ui/WxString.h"

namespace {

constexpr char16_t kInitialStatus[] =
    u"Click Browse button to select path for OLM file. After selecting path for OLM file, click "
    u"search button to find OLM file.";
constexpr char16_t kNothingFound[] =
    u"No olm file found. Please select another path to search olm files.";
constexpr char16_t kFilesFound[] = u"Number of files found: ";
constexpr char16_t kSearchExtension[] = u"olm";

// The list shows full paths in one column of this width (pixels).
constexpr int kFileNameColumnWidth = 300;

}  // namespace

// What the dialog and its search worker share. The dialog pointer and the busy-flag ownership
// are touched only on the UI thread, where the dialog is also destroyed, so a window update
// either runs while the dialog exists or sees it gone.
struct CBrevindSearchPSTFileDlg::SearchLink : FolderFileSearchListener {
  CBrevindSearchPSTFileDlg* dialog = nullptr;
  bool holdsBusyFlag = false;

  std::atomic<bool> abandoned{false};  // the dialog is gone: end the walk
  std::atomic<bool> finished{false};   // the worker made its last window update

  // The entry the walk visits now, shown by the activity timer: a window update per entry
  // would cost a thread hop per file.
  std::mutex visitedMutex;
  WString latestVisited;
  bool visitedPending = false;

  bool KeepWalking() override { return !abandoned.load() && theApp.IsProcessRunning() != 0; }

  void Visited(const WString& path) override {
    std::lock_guard lock(visitedMutex);
    latestVisited = path;
    visitedPending = true;
  }

  void Found(const WString& path, const FileIdentity& identity) override {
    WithDialog([&](CBrevindSearchPSTFileDlg& dlg) { dlg.ListFoundFile(path, identity); });
  }

  // Runs task with the dialog on the UI thread; false when the dialog is already gone.
  bool WithDialog(const std::function<void(CBrevindSearchPSTFileDlg&)>& task) {
    bool reached = false;
    RunOnUiThread([&] {
      if (dialog == nullptr) return;
      reached = true;
      task(*dialog);
    });
    return reached;
  }
};

CBrevindSearchPSTFileDlg::CBrevindSearchPSTFileDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Search OLM files", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE),
      m_timer(this, kActivityTimerId) {
  m_hIcon.CopyFromBitmap(LoadResourceBitmap("icon329_search"));
  ApplyDialogFont(this);
  SetClientSize(ConvertDialogToPixels(wxSize(370, 242)));
  CreateControls();
  BindEvents();
  OnInitDialog();
  Centre();
}

CBrevindSearchPSTFileDlg::~CBrevindSearchPSTFileDlg() {
  m_timer.Stop();
  ReleaseWorker();
  // The list reports a focus change while the base class destroys it, when the members of this
  // object are already gone.
  m_listFiles->Unbind(wxEVT_LIST_ITEM_FOCUSED, &CBrevindSearchPSTFileDlg::OnListItemFocused, this);
}

void CBrevindSearchPSTFileDlg::CreateControls() {
  m_staticStatus = CreateAt<wxStaticText>(this, IDC_STATUS, ToWx(kInitialStatus),
                                          DialogRect(this, 10, 8, 343, 30), wxST_NO_AUTORESIZE);
  m_editFolder =
      CreateAt<wxTextCtrl>(this, IDC_EDIT_FOLDER, wxString(), DialogRect(this, 7, 44, 282, 16));
  m_btnBrowse =
      CreateAt<wxButton>(this, IDC_BROWSE, "...", DialogRect(this, 294, 43, 18, 18), wxBU_EXACTFIT);
  m_btnStop = CreateAt<wxButton>(this, IDC_STOP, "Stop", DialogRect(this, 315, 43, 50, 17));
  m_btnSearch = CreateIconButton(this, IDC_SEARCH, DialogRect(this, 319, 42, 25, 21),
                                 LoadResourceBitmap("icon329_search"), "Search file(s)...");
  const wxRect progressRect = DialogRect(this, 7, 66, 354, 10);
  m_progress = new wxGauge(this, IDC_PROGRESS, kActivityRange, progressRect.GetPosition(),
                           progressRect.GetSize(), wxGA_HORIZONTAL | wxGA_SMOOTH);
  const wxRect listRect = DialogRect(this, 6, 79, 355, 138);
  m_listFiles = new wxListCtrl(this, IDC_LIST_FILES, listRect.GetPosition(), listRect.GetSize(),
                               wxLC_REPORT | wxBORDER_SIMPLE);
  m_btnOk = CreateAt<wxButton>(this, IDC_OK, "OK", DialogRect(this, 129, 220, 55, 18));
  m_btnOk->SetDefault();
  m_btnCancel = CreateAt<wxButton>(this, IDC_CANCEL, "Cancel", DialogRect(this, 188, 220, 55, 18));
}

BOOL CBrevindSearchPSTFileDlg::OnInitDialog() {
  SetIcon(m_hIcon);
  m_listFiles->InsertColumn(0, "File Name", wxLIST_FORMAT_LEFT, kFileNameColumnWidth);
  m_listFiles->SetWindowStyleFlag(m_listFiles->GetWindowStyleFlag() | wxLC_HRULES | wxLC_VRULES);
  m_progress->Hide();
  m_progress->SetValue(0);
  m_btnStop->SetBitmap(LoadResourceBitmap("png330_stop"), wxLEFT);
  m_btnStop->SetBitmapCurrent(LoadResourceBitmap("png331_stop_hover"));
  m_btnStop->SetToolTip("Stop the running process.");
  m_btnStop->Hide();
  return TRUE;
}

void CBrevindSearchPSTFileDlg::BindEvents() {
  InstallEnterEscapeFilter(this);
  using Dlg = CBrevindSearchPSTFileDlg;
  BindButtonClicks<Dlg>(this, {{IDC_BROWSE, &Dlg::OnBrowseFolder},
                               {IDC_SEARCH, &Dlg::OnSearch},
                               {IDC_STOP, &Dlg::OnStop},
                               {IDC_OK, &Dlg::OnClickedOk},
                               {IDC_CANCEL, &Dlg::OnClickedCancel}});
  Bind(wxEVT_TIMER, [this](wxTimerEvent& event) { OnTimer(event.GetId()); });
  Bind(wxEVT_CLOSE_WINDOW, &CBrevindSearchPSTFileDlg::OnClose, this);
  m_listFiles->Bind(wxEVT_LIST_ITEM_FOCUSED, &CBrevindSearchPSTFileDlg::OnListItemFocused, this);
}

int CBrevindSearchPSTFileDlg::DoModal() {
  return ShowModal();
}

void CBrevindSearchPSTFileDlg::OnBrowseFolder() {
  WString chosen;
  const auto picked = PickFolder(this, FolderRequest{u"Select folder to search file(s)", false});
  if (picked.has_value()) {
    chosen = picked->Trimmed();
    m_editFolder->ChangeValue(ToWx(chosen));
    SetStatusText(chosen);
  }
  if (!PathExists(chosen)) MessageBox(u"Please select valid folder path.", MB_ICONINFORMATION);
}

void CBrevindSearchPSTFileDlg::OnSearch() {
  if (IsSearching()) return;
  const WString folder = FromWx(m_editFolder->GetValue());
  // A text naming a file passes an existence test but gives nothing to walk: refuse it the
  // same way, rather than leave the activity bar moving with no search behind it.
  if (!IsDirectory(folder)) {
    MessageBox(u"Please select folder path to search the files.", MB_ICONINFORMATION);
    return;
  }
  m_progress->Show();
  m_progress->SetRange(kActivityRange);
  m_timer.Start(kActivityTimerMs);
  ReleaseWorker();
  m_link = std::make_shared<SearchLink>();
  m_link->dialog = this;
  m_worker = std::thread(&CBrevindSearchPSTFileDlg::SearchThreadProc, m_link);
}

UINT CBrevindSearchPSTFileDlg::SearchThreadProc(std::shared_ptr<SearchLink> link) {
  WString folder;
  link->WithDialog(
      [&](CBrevindSearchPSTFileDlg& dlg) { folder = FromWx(dlg.m_editFolder->GetValue()); });
  if (!IsDirectory(folder)) {
    // The folder went away after Search: back to idle without a result.
    link->WithDialog([](CBrevindSearchPSTFileDlg& dlg) {
      dlg.m_timer.Stop();
      dlg.m_progress->Hide();
    });
    link->finished = true;
    return 1;
  }
  link->WithDialog([&link](CBrevindSearchPSTFileDlg& dlg) {
    theApp.SetProcessRunning(1);
    link->holdsBusyFlag = true;
    dlg.EnterSearchingState();
  });
  SearchFolderForFiles(folder, kSearchExtension, *link);
  link->WithDialog([&link](CBrevindSearchPSTFileDlg& dlg) {
    theApp.SetProcessRunning(0);
    link->holdsBusyFlag = false;
    dlg.LeaveSearchingState();
  });
  link->finished = true;
  return 1;
}

void CBrevindSearchPSTFileDlg::ListFoundFile(const WString& path, const FileIdentity& identity) {
  const int count = m_listFiles->GetItemCount();
  if (!IsListed(identity)) {
    m_listFiles->InsertItem(count, ToWx(path));
    m_foundFiles.push_back({path, identity});
  }
  if (count > 0) m_listFiles->EnsureVisible(m_listFiles->GetItemCount() - 1);
  SetStatusText(path);
}

bool CBrevindSearchPSTFileDlg::IsListed(const FileIdentity& identity) const {
  for (const FoundFile& found : m_foundFiles) {
    if (found.identity == identity) return true;
  }
  return false;
}

// OK, Cancel, Search, the folder edit and "..." are disabled while a search runs, in this order.
std::array<wxWindow*, 5> CBrevindSearchPSTFileDlg::ControlsLockedWhileSearching() const {
  return {m_btnOk, m_btnCancel, m_btnSearch, m_editFolder, m_btnBrowse};
}

void CBrevindSearchPSTFileDlg::EnterSearchingState() {
  for (wxWindow* control : ControlsLockedWhileSearching()) control->Disable();
  m_btnSearch->Hide();
  m_btnStop->Show();
}

// Everything the end of a search changes, in one step on the UI thread: the dialog cannot be
// closed between enabling Cancel and writing the count.
void CBrevindSearchPSTFileDlg::LeaveSearchingState() {
  for (wxWindow* control : ControlsLockedWhileSearching()) control->Enable();
  m_btnSearch->Show();
  m_btnStop->Hide();
  m_timer.Stop();
  m_progress->Hide();
  {
    std::lock_guard lock(m_link->visitedMutex);
    m_link->visitedPending = false;
  }
  const int found = m_listFiles->GetItemCount();
  if (found >= 1) {
    SetStatusText(kFilesFound + WString::FromUtf8(std::to_string(found)));
  } else {
    SetStatusText(kNothingFound);
  }
}

void CBrevindSearchPSTFileDlg::OnStop() {
  if (MessageBox(u"Are you sure to stop the running process?", MB_YESNO | MB_ICONINFORMATION) ==
      IDYES) {
    theApp.SetProcessRunning(0);
  }
}

void CBrevindSearchPSTFileDlg::OnTimer(int id) {
  if (id != kActivityTimerId) return;
  const int pos = m_progress->GetValue();
  if (pos == kActivityRange) {
    m_progress->SetRange(kActivityRange);
    m_progress->SetValue(0);
  } else if (pos < kActivityRange) {
    m_progress->SetValue(pos + 1);
  }
  ShowLatestVisited();
}

void CBrevindSearchPSTFileDlg::ShowLatestVisited() {
  if (!m_link) return;
  WString visited;
  {
    std::lock_guard lock(m_link->visitedMutex);
    if (!m_link->visitedPending) return;
    m_link->visitedPending = false;
    visited = m_link->latestVisited;
  }
  SetStatusText(visited);
}

void CBrevindSearchPSTFileDlg::OnClickedOk() {
  if (m_listFiles->GetItemCount() == 0) {
    MessageBox(u"Please search OLM file to continue the process.", MB_ICONINFORMATION);
    return;
  }
  const long item = GetSelectionMark();
  if (item < 0 || item >= m_listFiles->GetItemCount()) {
    MessageBox(u"Please select OLM file to continue the process.", MB_ICONINFORMATION);
    return;
  }
  g_strSelectedOlmPath = m_foundFiles[static_cast<std::size_t>(item)].path;
  EndDialogWithResult(this, IDOK);
}

void CBrevindSearchPSTFileDlg::OnClickedCancel() {
  g_strSelectedOlmPath.clear();
  EndDialogWithResult(this, IDCANCEL);
}

// Closing the window asks for Cancel, which is refused while a search holds it disabled.
void CBrevindSearchPSTFileDlg::OnClose(wxCloseEvent& event) {
  if (m_btnCancel->IsEnabled()) {
    OnClickedCancel();
    return;
  }
  if (event.CanVeto()) event.Veto();
  wxBell();
}

// The mark follows the item the user moves to, except that a Shift range keeps its anchor.
void CBrevindSearchPSTFileDlg::OnListItemFocused(wxListEvent& event) {
  if (m_nSelectionMark < 0 || !wxGetKeyState(WXK_SHIFT)) m_nSelectionMark = event.GetIndex();
  event.Skip();
}

bool CBrevindSearchPSTFileDlg::IsSearching() const {
  return m_worker.joinable() && m_link && !m_link->finished.load();
}

int CBrevindSearchPSTFileDlg::MessageBox(const WString& text, UINT style) {
  return ShowMessageBox(this, text, kProductTitle, style);
}

void CBrevindSearchPSTFileDlg::SetStatusText(const WString& text) {
  m_staticStatus->SetLabelText(ToWx(text));
}

// Joins a worker that has finished with the window; a worker still walking is cut loose: it
// ends at its next entry and never reaches this dialog again.
void CBrevindSearchPSTFileDlg::ReleaseWorker() {
  if (!m_link) return;
  m_link->dialog = nullptr;
  m_link->abandoned = true;
  if (m_link->holdsBusyFlag) {
    theApp.SetProcessRunning(0);
    m_link->holdsBusyFlag = false;
  }
  if (m_worker.joinable()) {
    if (m_link->finished.load()) {
      m_worker.join();
    } else {
      m_worker.detach();
    }
  }
  m_link.reset();
}
