// The main window as it opens at 1024x768 and at 1600x1000, after a click on a folder of the real
// sample archive and then on one of its rows: a message with attachments and a Japanese subject,
// a contact and a calendar event shown as name/value rows beside their notes, and a note. And the
// message again after the user dragged the sash up for a taller preview and then made the window
// smaller.
#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Picture.h"
#include "app/grid/BrevindGridCtrl.h"
#include "app/shell/OutputWnd.h"
#include "app/tree/XHtmlTree.h"
#include "archive/OlmMessages.h"
#include "engine/EngineTestSupport.h"
#include "support/SampleArchive.h"

namespace {

class PreviewPicture : public EngineFrameTest, public ::testing::WithParamInterface<wxSize> {
 protected:
  PreviewPicture() { frameSize_ = GetParam(); }

  // Opens the sample, clicks the folder at these labels and then the row of the item at
  // (entryName, ordinal), as a user does.
  void Preview(const std::vector<std::string>& folder, const std::string& entryName,
               std::uint32_t ordinal) {
    SKIP_WITHOUT_SAMPLE_ARCHIVE();
    const std::filesystem::path copy = scratch_.Path() / "outlook_example.olm";
    std::filesystem::copy_file(SampleArchivePath(), copy);
    OpenArchive(copy.string());
    ClickItem(folder, entryName, ordinal);
  }

  // In the open archive, clicks the folder at these labels and then the row of the item at
  // (entryName, ordinal).
  void ClickItem(const std::vector<std::string>& folder, const std::string& entryName,
                 std::uint32_t ordinal) {
    HTREEITEM node = FolderNode(folder);
    ASSERT_NE(node, nullptr);
    frame_->GetFolderTree()->SelectItem(node);
    SendMessage(frame_, WM_TREE_ITEM_CLICKED, TVHT_ONITEMLABEL, reinterpret_cast<LPARAM>(node));
    WaitForWorker();
    const auto& entries = frame_->m_itemReader.m_archive.m_entries;
    CBrevindGridCtrl* grid = frame_->m_pItemGrid;
    grid->ShowNewRows();
    PumpEvents(200);
    for (int shown = 0; shown < grid->GetDisplayedRowCount(); ++shown) {
      const int id = grid->GetRowIDAt(shown);
      const auto* locator = reinterpret_cast<const OlmItemLocator*>(grid->FindRowByID(id)->data);
      if (entries[locator->entryIndex].name.ToUtf8() != entryName ||
          locator->elementOrdinal != ordinal) {
        continue;
      }
      // A real click on the row's subject cell: the grid selects the row and sends the click.
      const wxRect cell = grid->CellToRect(shown, CBrevindGridCtrl::kSubject);
      const wxPoint inWindow = grid->CalcScrolledPosition(cell.GetPosition());
      wxUIActionSimulator mouse;
      mouse.MouseMove(
          grid->GetGridWindow()->ClientToScreen(inWindow + wxPoint(10, cell.height / 2)));
      mouse.MouseClick();
      PumpUntil([&] {
        return frame_->m_nPreviewRow == id && !frame_->IsWorkerAlive() &&
               theApp.IsProcessRunning() == 0;
      });
      PumpEvents(500);
      WaitForWorker();
      EXPECT_EQ(frame_->m_nPreviewRow, id);
      PumpEvents(1500);
      return;
    }
    FAIL() << "no row for " << entryName;
  }

  // The picture's name: what it shows and the window's size.
  static std::string Name(const std::string& what) {
    return "preview_" + what + "_" + SizeName(GetParam());
  }
};

TEST_P(PreviewPicture, Message) {
  Preview({"Local", "com.microsoft.__Messages", "Outlook PST", "Drafts"},
          "Local/com.microsoft.__Messages/Outlook PST/Drafts/message_00000.xml", 0);
  SavePicture(frame_, Name("message"));
}

TEST_P(PreviewPicture, Contact) {
  Preview({"Local", "Address Book"}, "Local/Address Book/Contacts.xml", 2);
  SavePicture(frame_, Name("contact"));
}

TEST_P(PreviewPicture, Event) {
  Preview({"Local", "Calendar"}, "Local/Calendar/Calendar.xml", 1);
  SavePicture(frame_, Name("event"));
}

TEST_P(PreviewPicture, Note) {
  Preview({"Local", "Notes"}, "Local/Notes/Notes.xml", 1);
  SavePicture(frame_, Name("note"));
}

// The sash dragged 150 pixels up and the message clicked, then the window made smaller: from
// 1600x1000 to 1024x768, from 1024x768 to 800x600.
TEST_P(PreviewPicture, MessageAfterADragAndASmallerWindow) {
  DragSash(-150);
  Preview({"Local", "com.microsoft.__Messages", "Outlook PST", "Drafts"},
          "Local/com.microsoft.__Messages/Outlook PST/Drafts/message_00000.xml", 0);
  const wxSize smaller = GetParam().x > 1024 ? wxSize(1024, 768) : wxSize(800, 600);
  frame_->SetSize(smaller);
  PumpEvents(1500);
  SavePicture(frame_, "preview_after_drag_" + SizeName(smaller));
}

INSTANTIATE_TEST_SUITE_P(UsualSizes, PreviewPicture,
                         ::testing::Values(wxSize(1024, 768), wxSize(1600, 1000)),
                         [](const auto& info) { return SizeName(info.param); });

// A contact group whose five members have 120-character names, in a generated archive: "Name"
// shows the names cut, "Value" their addresses.
class LongLabelPicture : public PreviewPicture {};

TEST_P(LongLabelPicture, Group) {
  OpenLongNamesArchive(120, 0);  // no contacts: the groups' rows stand first in the grid, in view
  ClickItem({"Local", "Address Book"}, "Local/Address Book/Groups.xml", 1);
  SavePicture(frame_, Name("long_labels"));
}

INSTANTIATE_TEST_SUITE_P(OpeningSize, LongLabelPicture, ::testing::Values(wxSize(1024, 768)),
                         [](const auto& info) { return SizeName(info.param); });

}  // namespace
