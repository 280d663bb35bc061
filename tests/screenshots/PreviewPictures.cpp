// The main window after a click on a grid row of the real sample archive: a contact shown as
// name/value rows, and a message with attachments and a Japanese subject.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Picture.h"
#include "app/BrevindGridCtrl.h"
#include "archive/OlmMessages.h"
#include "engine/EngineTestSupport.h"
#include "support/SampleArchive.h"

namespace {

class PreviewPicture : public EngineFrameTest {
 protected:
  void Preview(const std::string& entryName, std::uint32_t ordinal, const char* to,
               const char* from, const char* subject, const char* date) {
    SKIP_WITHOUT_SAMPLE_ARCHIVE();
    frame_->SetSize(1024, 768);
    const std::filesystem::path copy = scratch_.Path() / "outlook_example.olm";
    std::filesystem::copy_file(SampleArchivePath(), copy);
    OpenArchive(copy.string());
    const auto& entries = frame_->m_itemReader.m_archive.m_entries;
    std::uint64_t index = entries.size();
    for (std::uint64_t i = 0; i < entries.size(); ++i) {
      if (entries[i].name.ToUtf8() == entryName) index = i;
    }
    ASSERT_LT(index, entries.size());
    auto* locator = static_cast<OlmItemLocator*>(std::malloc(sizeof(OlmItemLocator)));
    *locator = {index, OlmItemKind::Message, ordinal};
    frame_->m_itemLocators.push_back(locator);
    GridRow row;
    row.cells[CBrevindGridCtrl::kSerialNo].text = u"1";
    row.cells[CBrevindGridCtrl::kTo].text = WString::FromUtf8(to);
    row.cells[CBrevindGridCtrl::kFrom].text = WString::FromUtf8(from);
    row.cells[CBrevindGridCtrl::kSubject].text = WString::FromUtf8(subject);
    row.cells[CBrevindGridCtrl::kDateTime].text = WString::FromUtf8(date);
    row.data = reinterpret_cast<std::uintptr_t>(locator);
    const int id = frame_->m_pItemGrid->AddRow(row);
    frame_->m_pItemGrid->ShowNewRows();
    SendMessage(frame_, WM_SHOW_PREVIEW, static_cast<WPARAM>(id), 0);
    WaitForWorker();
    PumpEvents(1500);
  }
};

TEST_F(PreviewPicture, Contact) {
  Preview("Local/Address Book/Contacts.xml", 2, "", "", "Jane Clarence Doe Esq", "");
  SavePicture(frame_, "preview_contact");
}

TEST_F(PreviewPicture, MessageWithAttachments) {
  Preview("Local/com.microsoft.__Messages/Outlook PST/Drafts/message_00000.xml", 0,
          "Ann <ann@contoso.com>", "Bo <bo@contoso.com>", "パーティーは何時ですか？",
          "21/06/2018 00:39:08");
  SavePicture(frame_, "preview_message");
}

}  // namespace
