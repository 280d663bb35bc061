// The item preview: a click on a grid row reads that one item from the archive again and shows
// it in the "File Viewer" tab: a message's HTML body and attachment names, a note's text, and
// the name/value rows and notes of a contact, a contact group or a calendar event.
#include <optional>

#include "app/grid/BrevindGridCtrl.h"
#include "app/shell/AppGlobals.h"
#include "app/shell/MainFrame.h"
#include "app/shell/TarnwickApp.h"
#include "app/viewer/BrevindStaticViewer.h"
#include "archive/OlmItemWalk.h"
#include "archive/OlmMessages.h"
#include "engine/PreviewTexts.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"

namespace {

constexpr char16_t kExceptionMessage[] = u"Exception Thrown";
// Logged beside that box when a read of the archive failed: "The item could not be read:
// <reason>.".
constexpr char16_t kUnreadablePrefix[] = u"The item could not be read: ";
// Before the file layer's description of why a message's body page could not be written:
// "... Disk full while accessing <path>.".
constexpr char16_t kBodyPageUnwritten[] = u"The message body could not be shown. ";
// The one attachment item of a contact with a picture; the picture itself is not shown.
constexpr char16_t kContactPictureName[] = u"ContactPicture.jpg";
// Output tab of the viewer.
constexpr WPARAM kFileViewerTab = 1;

// How reading the item ended.
enum class PreviewEnd { Shown, NotAnItem, Failed };

// What the user is told about a preview besides what it shows; empty texts tell nothing.
struct PreviewFailures {
  WString readFailure;  // why a read of the archive failed or came back short
  WString pageFailure;  // the whole text telling a body page that could not be written
};

void FillFromContact(COlmItemReader& reader, OlmEntryKind kind, PreviewContent& content) {
  const OlmContactRecord& contact = reader.m_contactRecord;
  if (kind == OlmEntryKind::Contacts) {
    CMainFrame::FillContactRows(reader, content);
    if (contact.addPicture) content.attachmentNames.push_back(kContactPictureName);
  } else {
    CMainFrame::FillGroupRows(reader, content);
  }
  content.text = ItemNotesText(reader, contact.notesPlain, contact.notes);
}

void FillFromEvent(COlmItemReader& reader, PreviewContent& content) {
  CMainFrame::FillCalendarRows(reader, content);
  const OlmCalendarRecord& event = reader.m_calendarRecord;
  content.text = ItemNotesText(reader, event.descriptionPlain, event.description);
}

void FillFromNote(COlmItemReader& reader, PreviewContent& content) {
  const OlmMessageRecord& note = reader.m_messageRecord;
  content.text = ItemNotesText(reader, note.body, note.htmlBody);
}

// Attachment names in the record's order (nameless ones are left out), and the body page
// written into the temporary folder; with no temporary folder no page is written. A page that
// could not be written is told in pageFailure.
void FillFromMessage(CMainFrame& frame, const WString& tempFolder, PreviewContent& content,
                     WString& pageFailure) {
  COlmItemReader& reader = frame.m_itemReader;
  frame.m_pCurrentMessage = &reader.m_messageRecord;
  if (const std::vector<OlmAttachment>* attachments = reader.m_messageRecord.attachmentList) {
    for (const OlmAttachment& attachment : *attachments) {
      if (attachment.name) {
        content.attachmentNames.push_back(
            AttachmentStripName(reader.Utf8ToCString(attachment.name->c_str())));
      }
    }
  }
  const WString page = CMainFrame::MakePreviewFileName(tempFolder);
  if (page.IsEmpty()) return;
  FileError failure = FileError::kNone;
  if (!reader.WriteHtmlBodyFile(page, frame.m_pCurrentMessage, &failure)) {
    pageFailure = kBodyPageUnwritten + DescribeFileError(failure, page);
  }
  if (PathExists(page)) content.bodyPage = page;
}

// Which body panes the kind shows beside the browser.
void ShowPanesOfKind(OlmEntryKind kind, PreviewContent& content) {
  content.showTextPane = kind != OlmEntryKind::Message;
  content.showFieldList = kind == OlmEntryKind::Contacts || kind == OlmEntryKind::Groups ||
                          kind == OlmEntryKind::Calendar;
}

// Extracts and parses the locator's entry again and fills content from its one item: a message
// is the whole entry; any other item is the root's child element at the locator's ordinal,
// whatever its name.
PreviewEnd ReadItem(CMainFrame& frame, const OlmItemLocator& locator, PreviewContent& content,
                    PreviewFailures& failures) {
  COlmItemReader& reader = frame.m_itemReader;
  const std::vector<OlmZipEntry>& entries = reader.m_archive.m_entries;
  if (locator.entryIndex >= entries.size()) return PreviewEnd::NotAnItem;
  const OlmZipEntry& entry = entries[locator.entryIndex];
  const OlmEntryKind kind = EntryKindOf(entry.name);
  if (!IsItemEntry(kind)) return PreviewEnd::NotAnItem;
  char* buffer = ExtractItemEntry(reader.m_archive, entry, &failures.readFailure);
  if (buffer == nullptr) return PreviewEnd::Failed;

  ShowPanesOfKind(kind, content);
  const WString tempFolder = kind == OlmEntryKind::Message ? frame.GetTempFolder() : WString();
  bool found = false;
  const OlmEntryWalk walk = WalkEntryItems(
      reader, buffer, ParseLengthOf(entry), kind, [&] { return !found; },
      [&](const OlmItem& item) {
        if (kind != OlmEntryKind::Message && item.elementOrdinal != locator.elementOrdinal) return;
        found = true;
        switch (kind) {
          case OlmEntryKind::Contacts:
          case OlmEntryKind::Groups:
            FillFromContact(reader, kind, content);
            break;
          case OlmEntryKind::Calendar:
            FillFromEvent(reader, content);
            break;
          case OlmEntryKind::Notes:
            FillFromNote(reader, content);
            break;
          default:
            FillFromMessage(frame, tempFolder, content, failures.pageFailure);
            break;
        }
      });
  return walk.parsed ? PreviewEnd::Shown : PreviewEnd::Failed;
}

// The box of an item that could not be read, with the reason in the log when a read of the
// archive failed; a damaged entry has none to give.
void TellUnreadItem(CMainFrame& frame, const WString& readFailure) {
  if (!readFailure.IsEmpty()) frame.AppendLogLine(kUnreadablePrefix + readFailure + u".");
  frame.ShowInformation(kExceptionMessage);
}

// A body page that could not be written, in the log and a warning box.
void TellUnwrittenPage(CMainFrame& frame, const WString& pageFailure) {
  frame.AppendLogLine(pageFailure);
  ShowMessageBox(&frame, pageFailure, kProductTitle, MB_OK | MB_ICONWARNING);
}

UINT PreviewClickedRow(CMainFrame& frame) {
  // 1. The clicked row and its locator.
  std::optional<GridRow> row;
  if (frame.m_pItemGrid != nullptr) row = frame.m_pItemGrid->FindRowByID(frame.m_nPreviewRow);
  const auto* locator = row ? reinterpret_cast<const OlmItemLocator*>(row->data) : nullptr;
  // 2.-3. The browser shows an empty page; the blank page may go as soon as it was handed over.
  frame.m_strPreviewFile = frame.MakeBlankPreviewPage();
  SendMessage(&frame, WM_LOAD_PREVIEW_FILE, 0, 0);
  if (!frame.m_strPreviewFile.IsEmpty()) DeleteFile(frame.m_strPreviewFile);
  SendMessage(&frame, WM_SHOW_OUTPUT_TAB, kFileViewerTab, 0);
  // A row that went, or that leads nowhere, shows nothing more.
  if (locator == nullptr) return 1;
  // 4.-6. The header, from the row's cells, stays whatever follows.
  CBrevindStaticViewer* viewer = frame.m_pPreviewViewer;
  PreviewContent content;
  content.to = row->cells[CBrevindGridCtrl::kTo].text;
  content.from = row->cells[CBrevindGridCtrl::kFrom].text;
  content.subject = row->cells[CBrevindGridCtrl::kSubject].text;
  content.date = row->cells[CBrevindGridCtrl::kDateTime].text;
  if (viewer != nullptr) viewer->SetHeader(content.subject, content.from, content.to, content.date);
  // 7.-12.
  PreviewFailures failures;
  switch (ReadItem(frame, *locator, content, failures)) {
    case PreviewEnd::NotAnItem:
      return 1;
    case PreviewEnd::Failed:
      TellUnreadItem(frame, failures.readFailure);
      return 0;
    case PreviewEnd::Shown:
      break;
  }
  if (viewer != nullptr) viewer->ShowPreview(content);
  if (!content.bodyPage.IsEmpty()) {
    frame.m_strPreviewFile = content.bodyPage;
    SendMessage(&frame, WM_LOAD_PREVIEW_FILE, 0, 0);
  }
  if (!failures.pageFailure.IsEmpty()) TellUnwrittenPage(frame, failures.pageFailure);
  return 1;
}

}  // namespace

LRESULT CMainFrame::OnShowPreview(WPARAM wParam, LPARAM) {
  // 1.
  if (IsWorkRunning()) {
    ShowWorkRunningMessage();
    return 0;
  }
  // 2.-5.
  m_nPreviewRow = static_cast<int>(wParam);
  theApp.SetProcessRunning(1);
  if (m_pPreviewViewer != nullptr) m_pPreviewViewer->ResetPreview();
  DeleteFolderContents(GetTempFolder());
  // 6.
  StartWorkerThread([](CMainFrame* frame) { PreviewThreadProc(frame); });
  return 1;
}

UINT CMainFrame::PreviewThreadProc(void* param) {
  auto* frame = static_cast<CMainFrame*>(param);
  const UINT result = PreviewClickedRow(*frame);
  // 13.
  theApp.SetProcessRunning(0);
  return result;
}
