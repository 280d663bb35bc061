// The Open command and the scan worker: index the chosen archive and turn its folder entries
// into the folder tree.
#include <wx/app.h>

#include <cstdint>

#include "app/dialogs/BrevindFileSettingDlg.h"
#include "app/grid/BrevindGridCtrl.h"
#include "app/shell/AppGlobals.h"
#include "app/shell/MainFrame.h"
#include "app/shell/TarnwickApp.h"
#include "app/tree/XHtmlTree.h"
#include "app/viewer/BrevindListCtrl.h"
#include "app/viewer/BrevindStaticViewer.h"
#include "archive/OlmMessages.h"
#include "engine/FolderIcons.h"
#include "engine/LogTimeStamp.h"
#include "engine/Token.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"

namespace {

constexpr char16_t kMissingArchiveMessage[] = u"Please select valid file path to start process.";
constexpr char16_t kSelectedLogSuffix[] = u" File is selected for scanning....";
constexpr char16_t kStartLogLine[] = u"Zelqor Quillon Converter process starts.  ";
constexpr char16_t kDoneCaption[] = u"Click on folder to see emails.";
constexpr char16_t kDoneLogLine[] =
    u"Scanning process completed for selected file, click on folder to see email items.";
constexpr char16_t kDoneMessage[] =
    u"Scanning process completed for selected olm file, click on folder to see email items.";
// A file without a single local header (not an archive at all, or an archive without entries).
constexpr char16_t kNoEntriesMessage[] = u"No archive item is present in the selected olm file.";
// A scan that could not read the archive: "The archive <path> could not be read: <reason>.".
constexpr char16_t kUnreadablePrefix[] = u"The archive ";
constexpr char16_t kUnreadableMiddle[] = u" could not be read: ";

// Entries whose path holds any of these are not folders (case-sensitive).
constexpr char16_t kRelationshipMarker[] = u".rels";
constexpr char16_t kXmlMarker[] = u".xml";
constexpr char16_t kAttachmentsMarker[] = u"com.microsoft.__Attachments";

constexpr int kRootImage = 0;

// The scan found no entry, or could not read the archive (a failing disk or share): no tree, the
// caption back to the product's title, the file closed, and the user told why in the log and a
// box. The log line is written before the flag is cleared: Close uses it once it is 0.
UINT EndScanWithWarning(CMainFrame* frame, const WString& text) {
  frame->m_itemReader.m_archive.m_file.Close();
  frame->ShowProgressGauge(false);
  frame->SetCaptionText(kProductTitle);
  frame->AppendLogLine(text);
  theApp.SetProcessRunning(0);
  ShowMessageBox(frame, text, kProductTitle, MB_OK | MB_ICONWARNING);
  return 0;
}

}  // namespace

void CMainFrame::OnOpenArchive() {
  // 1. One operation at a time, and never beside a worker that has not ended yet.
  if (IsWorkRunning()) {
    ShowWorkRunningMessage();
    return;
  }
  // 2. The user chooses the archive and the temporary folder.
  {
    CBrevindFileSettingDlg dialog(nullptr);
    if (dialog.DoModal() != IDOK) return;
  }
  // 3. The archive may have gone since it was chosen.
  const WString path = g_strSelectedOlmPath;
  if (!PathExists(path)) {
    ShowInformation(kMissingArchiveMessage);
    return;
  }
  // 4.
  m_strArchivePath = path;
  theApp.SetProcessRunning(1);
  // 5. Everything of the previous archive goes.
  if (CBrevindStaticViewer* viewer = GetPreviewViewer()) viewer->ResetPreview();
  if (CBrevindListCtrl* log = GetLogList()) log->DeleteAllItems();
  ClearFolderTree();
  if (m_pItemGrid != nullptr) {
    m_pItemGrid->RemoveAll();
    m_pItemGrid->Invalidate();
  }
  DeleteFolderContents(GetTempFolder());
  // 6.-9. The log tab, the caption and the first two log lines.
  SendMessage(this, WM_SHOW_OUTPUT_TAB, 0, 0);
  SetCaptionText(path);
  AppendLogLine(path + kSelectedLogSuffix);
  AppendLogLine(WString(kStartLogLine) + LogTimeStamp());
  // 10. The old rows' locators and the old index.
  FreeItemLocators();
  m_itemReader.m_archive.ClearIndex();
  // 11.
  ShowProgressGauge(true);
  // 12.
  StartWorkerThread([](CMainFrame* frame) { ScanThreadProc(frame); });
}

UINT CMainFrame::ScanThreadProc(void* param) {
  auto* frame = static_cast<CMainFrame*>(param);
  COlmArchive& archive = frame->m_itemReader.m_archive;
  // 1.-2.
  const WString path = g_strSelectedOlmPath;
  archive.m_hWndNotify = frame;
  frame->m_itemReader.SetScanState(1);
  // 3. The scanner reports a file it cannot open or an empty one itself, and a scan stopped by
  // Close reports nothing; an archive it could not read is reported here.
  if (!archive.ScanArchive(path)) {
    if (!archive.m_readFailure.IsEmpty()) {
      return EndScanWithWarning(
          frame, kUnreadablePrefix + path + kUnreadableMiddle + archive.m_readFailure + u".");
    }
    theApp.SetProcessRunning(0);
    frame->ShowProgressGauge(false);
    return 0;
  }
  // Nothing found is no success to report, unless the user stopped before the tree.
  if (archive.m_entries.empty() && theApp.IsProcessRunning() != 0) {
    return EndScanWithWarning(frame, kNoEntriesMessage);
  }
  // 4.
  CXHtmlTree* tree = frame->GetFolderTree();
  tree->InsertItem(path, kRootImage, kRootImage, TVI_ROOT, TVI_LAST);
  // 5. Folder entries become nodes until the entries end or the user stops.
  frame->AddFolderEntriesToTree();
  // 6.
  tree->InvalidateRect(true);
  frame->ShowProgressGauge(false);
  theApp.SetProcessRunning(0);
  // 7.-9.
  frame->SetCaptionText(kDoneCaption);
  frame->AppendLogLine(kDoneLogLine);
  frame->ShowInformation(kDoneMessage);
  return 1;
}

void CMainFrame::AddFolderEntriesToTree() {
  const std::vector<OlmZipEntry>& entries = m_itemReader.m_archive.m_entries;
  for (std::uint64_t i = 0; i < entries.size() && theApp.IsProcessRunning() != 0; ++i) {
    const WString& name = entries[i].name;
    if (name.Find(kRelationshipMarker) >= 0) continue;
    if (name.Find(kXmlMarker) < 0 && name.Find(kAttachmentsMarker) < 0) {
      AddFolderPathToTree(name, i);
    }
  }
}

int CMainFrame::AddFolderPathToTree(WString path, std::uint64_t entryIndex) {
  CXHtmlTree* tree = GetFolderTree();
  HTREEITEM parent = tree->GetRootItem();
  CToken token(path);
  token.SetSeparator(u"/");
  while (token.HasMoreTokens(0)) {
    const WString component = token.NextToken();
    if (HTREEITEM child = FindChildItem(component, parent)) {
      parent = child;
      continue;
    }
    if (component.IsEmpty()) continue;
    const int icon = FolderIconOfComponent(component);
    HTREEITEM node = tree->InsertItem(component, icon, icon, parent, TVI_LAST);
    tree->SetItemData(node, static_cast<std::uint32_t>(entryIndex));
    tree->SetCheck(node, true);
    tree->Expand(parent, TVE_EXPAND);
    parent = node;
  }
  return 1;
}

HTREEITEM CMainFrame::FindChildItem(WString text, HTREEITEM parent) {
  return GetFolderTree()->FindChildItem(parent, text);
}

void CMainFrame::PumpMessages() {
  if (wxTheApp != nullptr) wxTheApp->Yield(true);
}
