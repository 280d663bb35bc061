// The snapshot commands: Save writes the archive path and the entry index into a snapshot
// file, Load restores them from one and rebuilds the folder tree without scanning the archive.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "app/grid/BrevindGridCtrl.h"
#include "app/shell/AppGlobals.h"
#include "app/shell/MainFrame.h"
#include "app/shell/TarnwickApp.h"
#include "app/tree/XHtmlTree.h"
#include "app/viewer/BrevindListCtrl.h"
#include "app/viewer/BrevindStaticViewer.h"
#include "archive/OlmMessages.h"
#include "archive/SnapshotFormat.h"
#include "engine/LogTimeStamp.h"
#include "platform/File.h"
#include "platform/ui/FilePickers.h"

namespace {

constexpr char16_t kNoTreeMessage[] = u"Please select file to continue the process.";
constexpr char16_t kSaveCancelledMessage[] = u"Please select valid file path to save snapshot.";
constexpr char16_t kSavingLogSuffix[] = u" file is saving for snapshot.    ";
constexpr char16_t kSavedLogLine[] = u"Saving of Snapshot has been completed successfully.    ";
constexpr char16_t kSavedMessage[] = u"Saving of Snapshot has been completed successfully.";
constexpr char16_t kSaveFailedMessage[] =
    u"Failed to write snapshot file to save recovery snapshot.";
constexpr char16_t kLoadFailedMessage[] =
    u"Failed to open snapshot file to load recovery snapshot.";
// Followed by the file layer's description of why the archive named in the snapshot did not
// open, which names it.
constexpr char16_t kArchiveFailedPrefix[] =
    u"Failed to open archive file to load recovery snapshot. ";
constexpr char16_t kSelectedLogSuffix[] = u" file is selected to load snapshot.";
constexpr char16_t kOpenLogLine[] = u"Open snapshot file. ";
constexpr char16_t kReadingLogLine[] = u"Reading snapshot file. ";
constexpr char16_t kDisplayingLogLine[] = u"Displaying folder structure in tree.";
constexpr char16_t kLoadedMessage[] = u"Loading snapshot process completed.";

// One filter entry whose pattern, having no dot, matches every name ending in OLMKOVRIN.
constexpr char16_t kSnapshotFilter[] = u".ZelqorOLM Files (*.OLMKOVRIN)|*OLMKOVRIN";
constexpr char16_t kSnapshotExtension[] = u"OLMKOVRIN";

constexpr int kRootImage = 0;

void ShowLogTab(CMainFrame* frame) {
  SendMessage(frame, WM_SHOW_OUTPUT_TAB, 0, 0);
}

// The log line and box of a snapshot that cannot be opened or read, with the busy flag cleared,
// both files closed and the index left empty. The snapshot is closed before the box, as on
// success: the box may wait long, and another program may want the file meanwhile.
UINT FailLoad(CMainFrame* frame, File& snapshot) {
  snapshot.Close();
  frame->m_itemReader.m_archive.m_file.Close();
  frame->m_itemReader.m_archive.ClearIndex();
  frame->AppendLogLine(kLoadFailedMessage);
  theApp.SetProcessRunning(0);
  frame->ShowInformation(kLoadFailedMessage);
  return 0;
}

// The archive named in the snapshot cannot be opened: the log line and box say which and why,
// the caption goes back to the product's title, the tree and index stay empty and the snapshot
// is closed before the box.
UINT FailArchiveOpen(CMainFrame* frame, File& snapshot, const WString& archivePath) {
  snapshot.Close();
  const File& archiveFile = frame->m_itemReader.m_archive.m_file;
  const WString message =
      kArchiveFailedPrefix + DescribeFileError(archiveFile.GetOpenError(), archivePath);
  frame->SetCaptionText(kProductTitle);
  frame->AppendLogLine(message);
  theApp.SetProcessRunning(0);
  frame->ShowInformation(message);
  return 0;
}

}  // namespace

void CMainFrame::OnSaveSnapshot() {
  if (IsWorkRunning()) {
    ShowWorkRunningMessage();
    return;
  }
  if (GetFolderTree()->GetCount() == 0) {
    ShowInformation(kNoTreeMessage);
    return;
  }
  StartWorkerThread([](CMainFrame* frame) { SaveSnapshotThreadProc(frame); });
}

UINT CMainFrame::SaveSnapshotThreadProc(void* param) {
  auto* frame = static_cast<CMainFrame*>(param);
  // 1.-2. The dialog runs on the UI thread, owned by the frame.
  theApp.SetProcessRunning(1);
  const std::optional<SaveFileChoice> choice =
      PickSaveFile(frame, SaveFileRequest{kSnapshotExtension, kSnapshotFilter, WString(), true});
  if (!choice) {
    theApp.SetProcessRunning(0);
    frame->ShowInformation(kSaveCancelledMessage);
    return 0;
  }
  // 3.-4.
  frame->AppendLogLine(choice->path + kSavingLogSuffix + LogTimeStamp());
  ShowLogTab(frame);
  // 5.-8. The file takes the chosen name only once it is whole.
  const SnapshotSaveResult saved =
      SaveSnapshot(choice->path, g_strSelectedOlmPath, frame->m_itemReader.m_archive.m_entries);
  if (saved == SnapshotSaveResult::kNotCreated) {
    theApp.SetProcessRunning(0);
    return 0;
  }
  if (saved == SnapshotSaveResult::kWriteFailed) {
    frame->AppendLogLine(WString(kSaveFailedMessage) + u"    " + LogTimeStamp());
    theApp.SetProcessRunning(0);
    frame->ShowInformation(kSaveFailedMessage);
    return 0;
  }
  // 9.-11. The text members are written before the flag is cleared: Close uses them once it is 0.
  frame->AppendLogLine(kSavedLogLine + LogTimeStamp());
  theApp.SetProcessRunning(0);
  if (CBrevindListCtrl* log = frame->GetLogList()) {
    RunOnUiThread([log] {
      if (log->GetItemCount() > 0) log->EnsureVisible(log->GetItemCount() - 1);
    });
  }
  frame->ShowInformation(kSavedMessage);
  return 1;
}

void CMainFrame::OnLoadSnapshot() {
  if (IsWorkRunning()) {
    ShowWorkRunningMessage();
    return;
  }
  StartWorkerThread([](CMainFrame* frame) { LoadSnapshotThreadProc(frame); });
}

UINT CMainFrame::LoadSnapshotThreadProc(void* param) {
  auto* frame = static_cast<CMainFrame*>(param);
  COlmArchive& archive = frame->m_itemReader.m_archive;
  // 1. The dialog runs on the UI thread, owned by the frame; the worker is alive meanwhile, so
  // other commands are refused.
  const std::optional<WString> chosen =
      PickOpenFile(frame, OpenFileRequest{WString(), WString(), kSnapshotFilter, true});
  if (!chosen) return 0;
  // 2.
  const WString snapshotPath = *chosen;
  theApp.SetProcessRunning(1);
  // 3. Everything of the previous archive goes, but the log and the caption stay.
  frame->ClearFolderTree();
  if (frame->m_pItemGrid != nullptr) {
    frame->m_pItemGrid->RemoveAll();
    frame->m_pItemGrid->Invalidate();
  }
  frame->DeleteFolderContents(frame->GetTempFolder());
  if (CBrevindStaticViewer* viewer = frame->GetPreviewViewer()) viewer->ResetPreview();
  frame->m_strPreviewFile = frame->MakeBlankPreviewPage();
  SendMessage(frame, WM_LOAD_PREVIEW_FILE, 0, 0);
  ShowLogTab(frame);
  frame->FreeItemLocators();
  archive.ClearIndex();
  // 4. Read only: the program never writes the snapshot.
  File snapshot;
  if (!snapshot.OpenReadExclusive(snapshotPath)) return FailLoad(frame, snapshot);
  // 5.-6.
  frame->AppendLogLine(snapshotPath + kSelectedLogSuffix + LogTimeStamp());
  ShowLogTab(frame);
  frame->AppendLogLine(kOpenLogLine);
  frame->AppendLogLine(kReadingLogLine);
  // 7.
  SnapshotDecoder decoder(snapshot.GetLength(), [&snapshot](void* buffer, std::size_t count) {
    return snapshot.Read(buffer, count);
  });
  WString archivePath;
  if (!decoder.DecodePath(archivePath)) return FailLoad(frame, snapshot);
  // 8. Read only too: the archive is never written either.
  archive.m_file.Close();
  if (!archive.m_file.OpenReadExclusive(archivePath)) {
    return FailArchiveOpen(frame, snapshot, archivePath);
  }
  // 9. Each record is read into m_snapshotEntry and a copy goes into the index.
  std::uint64_t count = 0;
  if (!decoder.DecodeCount(count)) return FailLoad(frame, snapshot);
  if (!decoder.DecodeRecords(count, frame->m_snapshotEntry, archive.m_entries)) {
    return FailLoad(frame, snapshot);
  }
  // 10.-13.
  frame->GetFolderTree()->InsertItem(archivePath, kRootImage, kRootImage, TVI_ROOT, TVI_LAST);
  g_strSelectedOlmPath = archivePath;
  frame->AppendLogLine(kDisplayingLogLine);
  frame->AddFolderEntriesToTree();
  // 14.-15. The text member is written before the flag is cleared: Close uses it once it is 0.
  snapshot.Close();
  frame->AppendLogLine(kLoadedMessage);
  theApp.SetProcessRunning(0);
  frame->ShowInformation(kLoadedMessage);
  return 1;
}
