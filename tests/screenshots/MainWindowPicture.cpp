// The whole main window at 1024x768 after Open on a generated archive: the folder tree, grid rows
// read from the archive's messages and one message previewed.
#include <gtest/gtest.h>

#include <string>

#include "Picture.h"
#include "app/BrevindGridCtrl.h"
#include "app/BrevindStaticViewer.h"
#include "app/ShowCommands.h"
#include "app/UseShGetFileInfo.h"
#include "archive/OlmMessages.h"
#include "engine/EngineTestSupport.h"
#include "tools/fixture/OlmArchiveBuilder.h"

namespace {

using Grid = CBrevindGridCtrl;

WString Text(const OlmText& text) {
  return text ? WString::FromUtf8(*text) : WString();
}

WString Date(const OlmDate& date) {
  SYSTEMTIME st;
  if (!date || !FileTimeToSystemTime(*date, st)) return WString();
  return FormatDateTime(st, "%d/%m/%Y %H:%M:%S");
}

using MainWindowPicture = EngineFrameTest;

TEST_F(MainWindowPicture, TreeGridAndPreviewTogether) {
  frame_->SetSize(1024, 768);
  const std::string path = (scratch_.Path() / "Mailbox Export 2026.olm").string();
  OlmFixtureOptions options;
  options.accounts = 2;
  options.foldersPerAccount = 4;
  options.messagesPerFolder = 14;
  options.attachmentsPerMessage = 1;
  options.bodySize = 1200;
  BuildOlmArchive(path, options);
  OpenArchive(path);

  // The rows a folder listing shows: the messages of the first folder, read from the archive.
  COlmItemReader& reader = frame_->m_itemReader;
  WString previewPage;
  int shown = 0;
  for (const OlmZipEntry& entry : reader.m_archive.m_entries) {
    if (entry.name.Find(u"/message_") < 0 || shown == 14) continue;
    ASSERT_TRUE(reader.ParseXmlBuffer(reader.m_archive.ExtractEntry(entry, WString()),
                                      static_cast<int>(entry.uncompressedSize)));
    const TiXmlElement* email = reader.m_xmlDoc.RootElement()->FirstChildElement();
    reader.m_messageRecord = {};
    ASSERT_TRUE(reader.ReadMessageFields(email));
    const OlmMessageRecord& m = reader.m_messageRecord;
    const bool attachment = m.attachmentList != nullptr && !m.attachmentList->empty();
    GridRow row;
    row.cells[Grid::kSerialNo] = {
        WString::FromUtf8(std::to_string(++shown)),
        m.priority > 3 ? Grid::kImageHighPriority : Grid::kImageNormalPriority};
    row.cells[Grid::kItemType] = {u"Email", m.isRead ? Grid::kImageRead : Grid::kImageUnread};
    if (attachment) row.cells[Grid::kAttachment] = {u"Yes", Grid::kImageAttachment};
    row.cells[Grid::kTo].text = Text(m.toAddresses);
    row.cells[Grid::kFrom].text = Text(m.fromAddresses);
    row.cells[Grid::kSubject].text = Text(m.subject);
    row.cells[Grid::kDateTime].text = Date(m.sentTime);
    frame_->m_pItemGrid->AddRow(row);
    if (shown == 2) {
      CBrevindStaticViewer* viewer = frame_->GetPreviewViewer();
      viewer->ResetPreview();
      viewer->SetHeader(Text(m.subject), Text(m.fromAddresses), u"To: " + Text(m.toAddresses),
                        Date(m.sentTime));
      CUseShGetFileInfo icons;
      for (const OlmAttachment& a : *m.attachmentList) {
        const WString name = Text(a.name);
        viewer->m_wndAttachmentList.InsertItem(viewer->m_wndAttachmentList.GetItemCount(), name,
                                               icons.GetFileIconIndex(name, TRUE));
      }
      viewer->ShowPanes(SW_SHOW, SW_HIDE);
      previewPage = frame_->GetTempFolder() + u"TmpPreview.html";
      ASSERT_TRUE(reader.WriteHtmlBodyFile(previewPage, &reader.m_messageRecord));
    }
    reader.FreeMessageRecord(&reader.m_messageRecord);
    reader.ClearDocument();
  }
  ASSERT_FALSE(previewPage.IsEmpty());
  frame_->m_strPreviewFile = previewPage;
  SendMessage(frame_, WM_LOAD_PREVIEW_FILE, 0, 0);
  SendMessage(frame_, WM_SHOW_OUTPUT_TAB, 1, 0);
  frame_->m_pItemGrid->ShowNewRows();
  PumpEvents(1500);
  SavePicture(frame_, "main_window");
}

}  // namespace
