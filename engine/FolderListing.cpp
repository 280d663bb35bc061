// A click on a folder's label lists the folder's items in the grid: the click handler and the
// listing worker.
#include <cstdint>
#include <string>
#include <vector>

#include "app/grid/BrevindGridCtrl.h"
#include "app/shell/AppGlobals.h"
#include "app/shell/MainFrame.h"
#include "app/shell/TarnwickApp.h"
#include "app/tree/XHtmlTree.h"
#include "app/viewer/BrevindStaticViewer.h"
#include "archive/OlmItemWalk.h"
#include "archive/OlmMessages.h"

namespace {

constexpr char16_t kStartLogPrefix[] = u"Please wait while ";
constexpr char16_t kStartLogSuffix[] = u" folder is scanning....";
constexpr char16_t kLocalFolder[] = u"Local";
constexpr char16_t kItemsFoundSuffix[] = u" Items found. ";
constexpr char16_t kItemsFoundHint[] = u"Click on emails items to see preview.";
constexpr char16_t kNoItemsLine[] = u"Select another folder to recover items.";
// "<n> archive entries could not be read: <the first reason>.", after a listing on a failing
// disk or of an archive cut since its scan. It counts entries: what an unreadable entry held
// (one message, or a whole address book) cannot be known.
constexpr char16_t kUnreadableEntriesSuffix[] = u" archive entries could not be read: ";
constexpr char16_t kUnreadableEntrySuffix[] = u" archive entry could not be read: ";

// A progress message goes out after every this many listed entries.
constexpr std::uint64_t kProgressInterval = 10;

// "label [rows]": the caption while the listing runs, and the start of its summary.
WString CountCaption(const WString& label, int rows) {
  return label + u" [" + WString::FromUtf8(std::to_string(rows)) + u"]";
}

bool IsStillRunning() {
  return theApp.IsProcessRunning() != 0;
}

// The main pass's reports: rows, progress and the caption.
class ListingListener : public OlmFolderListener {
 public:
  ListingListener(CMainFrame* frame, const WString& label) : frame_(frame), label_(label) {}

  bool KeepGoing() override { return IsStillRunning(); }

  void EntryListed(std::uint64_t) override {
    ++progress_;
    if (progress_ % kProgressInterval == 0) {
      SendMessage(frame_, WM_PROGRESS_STEP, static_cast<std::uint32_t>(progress_), 0);
    }
  }

  void ItemRead(std::uint64_t index, const OlmItem& item) override {
    frame_->AddItemRow(item, index);
  }

  void EntryRead(std::uint64_t, OlmEntryKind kind, std::uint32_t elementsRead) override {
    if (kind == OlmEntryKind::Calendar) progress_ = elementsRead;
    frame_->PostCaptionText(CountCaption(label_, frame_->m_pItemGrid->GetRowCount()));
  }

  void EntryUnreadable(std::uint64_t, const WString& reason) override {
    if (unreadable_++ == 0) firstReason_ = reason;
  }

  // The log line that tells the entries whose read failed; empty when none did.
  WString UnreadableLine() const {
    if (unreadable_ == 0) return WString();
    const char16_t* suffix = unreadable_ == 1 ? kUnreadableEntrySuffix : kUnreadableEntriesSuffix;
    return WString::FromUtf8(std::to_string(unreadable_)) + suffix + firstReason_ + u".";
  }

 private:
  CMainFrame* frame_;
  const WString& label_;
  std::uint64_t progress_ = 0;
  std::uint64_t unreadable_ = 0;
  WString firstReason_;
};

}  // namespace

LRESULT CMainFrame::OnTreeItemClicked(WPARAM, LPARAM lParam) {
  CXHtmlTree* tree = GetFolderTree();
  // 1. The selection goes back to the folder being listed, if its node still exists.
  if (IsWorkRunning()) {
    if (m_hListedFolder != nullptr) {
      tree->SelectItem(m_hListedFolder);
      tree->SelectDropTarget(m_hListedFolder);
      tree->SetItemState(m_hListedFolder, TVIS_SELECTED, TVIS_SELECTED);
    }
    ShowWorkRunningMessage();
    return 0;
  }
  // 2.
  m_hListedFolder = reinterpret_cast<HTREEITEM>(lParam);
  theApp.SetProcessRunning(1);
  if (CBrevindStaticViewer* viewer = GetPreviewViewer()) viewer->ResetPreview();
  m_pItemGrid->RemoveAll();
  m_pItemGrid->Invalidate();
  m_strPreviewFile = MakeBlankPreviewPage();
  SendMessage(this, WM_LOAD_PREVIEW_FILE, 0, 0);
  SendMessage(this, WM_SHOW_OUTPUT_TAB, 0, 0);
  PumpMessages();
  const WString label = tree->GetItemText(m_hListedFolder);
  SetCaptionText(label);
  AppendLogLine(kStartLogPrefix + label + kStartLogSuffix);
  StartWorkerThread([](CMainFrame* frame) { FolderItemsThreadProc(frame); });
  return 1;
}

UINT CMainFrame::FolderItemsThreadProc(void* param) {
  auto* frame = static_cast<CMainFrame*>(param);
  CXHtmlTree* tree = frame->GetFolderTree();
  CBrevindGridCtrl* grid = frame->m_pItemGrid;
  // 1. The previous listing's rows, then their locators.
  grid->RemoveAll();
  frame->FreeItemLocators();
  // 2.
  const HTREEITEM folder = frame->m_hListedFolder;
  const WString label = tree->GetItemText(folder);
  const std::uint64_t folderIndex = tree->GetItemData(folder);
  // 3. The archive's own "Local" node holds no items of its own.
  const HTREEITEM parent = tree->GetParentItem(folder);
  if (label == kLocalFolder && parent != nullptr &&
      tree->GetItemText(parent) == g_strSelectedOlmPath) {
    theApp.SetProcessRunning(0);
    return 0;
  }
  // 4.-5.
  const std::vector<OlmZipEntry>& entries = frame->m_itemReader.m_archive.m_entries;
  const OlmFolderEntries folderEntries =
      ListFolderEntries(entries, folderIndex + 1, IsStillRunning);
  const auto count = static_cast<std::uint32_t>(folderEntries.listed.size());
  frame->ShowProgressGauge(true);
  SendMessage(frame, WM_PROGRESS_RESET, 0, count);
  // 6.
  ListingListener listener(frame, label);
  WalkFolder(frame->m_itemReader, folderEntries, listener);
  // 7. Entries a failing disk kept back are told before the summary.
  const WString unreadable = listener.UnreadableLine();
  if (!unreadable.IsEmpty()) frame->AppendLogLine(unreadable);
  const int rows = grid->GetRowCount();
  const WString summary = rows > 0 ? CountCaption(label, rows) + kItemsFoundSuffix : WString();
  frame->AppendLogLine(rows > 0 ? summary + kItemsFoundHint : WString(kNoItemsLine));
  SendMessage(frame, WM_PROGRESS_STEP, count, 0);
  frame->ShowProgressGauge(false);
  frame->SetCaptionText(summary);
  theApp.SetProcessRunning(0);
  return 1;
}
