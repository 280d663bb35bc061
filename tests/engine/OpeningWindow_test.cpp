// The window as it opens at the sizes users have, with a generated archive open: a clicked message
// shows a body of readable height, a contact's name/value list shows rows with a "Value" column
// wide enough to read, and the grid above keeps eight rows in view, measured from the windows'
// own sizes. The sash above the output pane still moves the split, and once moved the split keeps
// the user's share of the window at every later size, with the grid in view and the shown page
// drawn (read from the screen's pixels).
#include <gtest/gtest.h>
#include <wx/aui/aui.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "app/grid/BrevindGridCtrl.h"
#include "app/shell/OutputWnd.h"
#include "app/shell/TarnwickView.h"
#include "app/viewer/BrevindStaticViewer.h"
#include "archive/OlmMessages.h"
#include "support/ScreenPixels.h"
#include "tools/fixture/OlmArchiveBuilder.h"

namespace {

struct OpeningGoal {
  wxSize window;
  int bodyHeight;
  int listRows;
  int valueWidth;
};

void PrintTo(const OpeningGoal& goal, std::ostream* os) {
  *os << goal.window.x << "x" << goal.window.y;
}

// The main frame with the generated archive open, and what a user does to it and sees of it.
class WindowUnderHandTest : public EngineFrameTest {
 protected:
  void SetUp() override {
    EngineFrameTest::SetUp();
    OpenGeneratedArchive();
  }

  // Lists the folder at these labels and previews the first of its rows read from an entry
  // whose name ends with entryEnd, as clicks on the folder and on the row do.
  void Preview(const std::vector<std::string>& folder, const std::string& entryEnd) {
    ListFolder(folder);
    PreviewRow(entryEnd);
  }
  void ListFolder(const std::vector<std::string>& folder) {
    HTREEITEM node = FolderNode(folder);
    ASSERT_NE(node, nullptr);
    SendMessage(frame_, WM_TREE_ITEM_CLICKED, TVHT_ONITEMLABEL, reinterpret_cast<LPARAM>(node));
    WaitForWorker();
    frame_->m_pItemGrid->ShowNewRows();
  }
  void PreviewRow(const std::string& entryEnd) {
    CBrevindGridCtrl* grid = frame_->m_pItemGrid;
    const auto& entries = frame_->m_itemReader.m_archive.m_entries;
    for (int id = 0; id < grid->GetRowCount(); ++id) {
      const auto* locator = reinterpret_cast<const OlmItemLocator*>(grid->FindRowByID(id)->data);
      if (!entries[locator->entryIndex].name.ToUtf8().ends_with(entryEnd)) continue;
      ASSERT_EQ(SendMessage(frame_, WM_SHOW_PREVIEW, static_cast<WPARAM>(id), 0), 1);
      WaitForWorker();
      PumpEvents(300);
      return;
    }
    FAIL() << "no row from an entry ending in " << entryEnd;
  }

  int GridRowsInView() const {
    const CBrevindGridCtrl* grid = frame_->m_pItemGrid;
    return grid->GetGridWindow()->GetClientSize().y / grid->GetDefaultRowSize();
  }
  int OutputPaneHeight() const { return frame_->GetOutputWnd()->GetSize().y; }
  int DockingAreaHeight() const { return frame_->GetOutputWnd()->GetParent()->GetClientSize().y; }

  CBrevindStaticViewer& Viewer() { return *frame_->m_pPreviewViewer; }
};

class OpeningWindowTest : public WindowUnderHandTest,
                          public ::testing::WithParamInterface<OpeningGoal> {
 protected:
  OpeningWindowTest() { frameSize_ = GetParam().window; }
};

TEST_P(OpeningWindowTest, TheClickedItemCanBeReadAndTheGridKeepsEightRows) {
  const OpeningGoal& goal = GetParam();
  Preview({"Accounts", "anna.berg@example.com", "com.microsoft.__Messages", "Inbox"}, ".xml");
  wxWindow* browser = Viewer().m_wndBrowser.GetWindow();
  ASSERT_TRUE(browser->IsShown());
  EXPECT_GE(browser->GetSize().y, goal.bodyHeight) << "the message body";
  RecordProperty("bodyHeight", browser->GetSize().y);
  EXPECT_GE(GridRowsInView(), 8);

  Preview({"Local", "Address Book"}, "Contacts.xml");
  wxListCtrl* list = Viewer().m_wndFieldList.GetWindow();
  ASSERT_TRUE(list->IsShown());
  ASSERT_GT(list->GetItemCount(), goal.listRows);
  EXPECT_GE(list->GetCountPerPage(), goal.listRows) << "name/value rows in view";
  RecordProperty("listRows", list->GetCountPerPage());
  RecordProperty("valueWidth", list->GetColumnWidth(1));
  RecordProperty("gridRows", GridRowsInView());
  EXPECT_GE(list->GetColumnWidth(1), goal.valueWidth) << "the Value column";
  int longestLabel = 0;
  for (int row = 0; row < list->GetItemCount(); ++row) {
    longestLabel = std::max(longestLabel, list->GetTextExtent(list->GetItemText(row, 0)).x);
  }
  EXPECT_GT(list->GetColumnWidth(0), longestLabel) << "every label shows whole";
  EXPECT_LE(list->GetColumnWidth(0) + list->GetColumnWidth(1), list->GetClientSize().x)
      << "the list does not scroll sideways";
  const wxRect textPane = Viewer().m_wndRichEdit.GetWindow()->GetRect();
  EXPECT_TRUE(Viewer().m_wndRichEdit.IsWindowVisible());
  EXPECT_EQ(textPane.GetRight() + 1, list->GetRect().x) << "the notes stand left of the list";
  EXPECT_GE(GridRowsInView(), 8);
}

// A drag on the sash above the output pane moves the split; the window's next resize keeps the
// user's share of the docking area, and going back to the size of the drag gives the dragged split.
TEST_P(OpeningWindowTest, TheSashMovesTheSplitAndTheSplitKeepsItsShare) {
  const int before = OutputPaneHeight();
  DragSash(40);
  const int dragged = OutputPaneHeight();
  EXPECT_EQ(dragged, before - 40) << "the pane follows the sash";
  const double share = static_cast<double>(dragged) / DockingAreaHeight();

  frame_->SetSize(frameSize_ + wxSize(0, 100));
  PumpEvents(300);
  // The pane's window is its dock less the dock's border: a pixel or two off the exact share.
  EXPECT_NEAR(OutputPaneHeight(), share * DockingAreaHeight(), 2) << "the user's share";

  frame_->SetSize(frameSize_);
  PumpEvents(300);
  EXPECT_EQ(OutputPaneHeight(), dragged) << "the dragged split at the size of the drag";
}

// Until the sash is moved, the split follows the window: a window made larger or smaller gets the
// split it would have opened with.
TEST_P(OpeningWindowTest, UntilTheSashIsMovedTheSplitFollowsTheWindow) {
  const int opened = OutputPaneHeight();
  frame_->SetSize(frameSize_ + wxSize(0, 100));
  PumpEvents(300);
  EXPECT_GT(OutputPaneHeight(), opened);
  frame_->SetSize(frameSize_);
  PumpEvents(300);
  EXPECT_EQ(OutputPaneHeight(), opened);
}

// The steps of a user at 1600x1000: a folder clicked, the sash dragged 150 pixels up for a taller
// preview, a message clicked; then the window made smaller, and large again.
class DraggedSashTest : public WindowUnderHandTest {
 protected:
  // The grid shows rows, the sash lies between it and the output pane where the pointer turns
  // into the resize cursor, and the message body is in view with its page drawn on screen.
  void ExpectGridSashAndDrawnBody(const std::string& size) {
    SCOPED_TRACE(size);
    EXPECT_GE(GridRowsInView(), 3) << "whole grid rows in view";
    wxWindow* area = frame_->GetOutputWnd()->GetParent();
    const wxRect grid = frame_->m_pMainView->GetRect();
    const wxRect pane = frame_->GetOutputWnd()->GetRect();
    const int sashSize =
        wxAuiManager::GetManager(area)->GetArtProvider()->GetMetric(wxAUI_DOCKART_SASH_SIZE);
    EXPECT_GE(pane.y - grid.GetBottom() - 1, sashSize) << "the sash between grid and pane";
    wxSetCursorEvent overSash(pane.x + pane.width / 2, pane.y - sashSize / 2 - 1);
    area->GetEventHandler()->ProcessEvent(overSash);
    EXPECT_TRUE(overSash.HasCursor()) << "the pointer over the sash offers to drag it";

    wxWindow* browser = Viewer().m_wndBrowser.GetWindow();
    ASSERT_TRUE(browser->IsShown());
    EXPECT_GE(browser->GetSize().y, 50) << "the message body";
    // The page comes from the browser's own process: give it time, but do nothing to the window.
    const std::filesystem::path shot = scratch_.Path() / ("body_" + size + ".png");
    int drawn = 0;
    PumpUntil(
        [&] {
          PumpEvents(100);
          drawn = PixelsOffBackground(ScreenPixels(browser->GetScreenRect(), shot));
          return drawn >= kDrawnPagePixels;
        },
        std::chrono::seconds(10));
    EXPECT_GE(drawn, kDrawnPagePixels) << "the page is drawn on screen, not one colour";
    RecordProperty("gridRows_" + size, GridRowsInView());
    RecordProperty("paneHeight_" + size, OutputPaneHeight());
    RecordProperty("bodyHeight_" + size, browser->GetSize().y);
  }

  // A line of the message's text covers a few thousand pixels; a blank page none.
  static constexpr int kDrawnPagePixels = 500;
};

TEST_F(DraggedSashTest, SmallerWindowsKeepTheGridTheSashAndTheDrawnPage) {
  ListFolder({"Accounts", "anna.berg@example.com", "com.microsoft.__Messages", "Inbox"});
  const int opened = OutputPaneHeight();
  DragSash(-150);
  const int dragged = OutputPaneHeight();
  ASSERT_EQ(dragged, opened + 150);
  PreviewRow(".xml");
  RecordProperty("paneHeight_dragged", dragged);

  for (const wxSize size : {wxSize(1024, 768), wxSize(800, 600)}) {
    frame_->SetSize(size);
    PumpEvents(300);
    ExpectGridSashAndDrawnBody(SizeName(size));
  }

  frame_->SetSize(frameSize_);
  PumpEvents(300);
  EXPECT_NEAR(OutputPaneHeight(), dragged, dragged / 10) << "the dragged preview comes back";
  RecordProperty("paneHeight_back", OutputPaneHeight());
}

INSTANTIATE_TEST_SUITE_P(UsualSizes, OpeningWindowTest,
                         ::testing::Values(OpeningGoal{wxSize(1024, 768), 150, 6, 250},
                                           OpeningGoal{wxSize(1600, 1000), 300, 12, 250}),
                         [](const auto& info) { return SizeName(info.param.window); });

constexpr std::size_t kNameLength = 120;

// A contact group whose five members have 120-character names, as an archive may store them: the
// labels are cut so that "Value" keeps a readable width and every member's row shows.
class LongLabelWindowTest : public OpeningWindowTest {
 protected:
  void SetUp() override {
    EngineFrameTest::SetUp();
    OpenLongNamesArchive(kNameLength, OlmFixtureOptions().contacts);
  }
};

TEST_P(LongLabelWindowTest, TheValuesAndEveryMemberShow) {
  Preview({"Local", "Address Book"}, "Groups.xml");
  wxListCtrl* list = Viewer().m_wndFieldList.GetWindow();
  ASSERT_TRUE(list->IsShown());
  ASSERT_EQ(list->GetItemCount(), kLongNamedMembers);
  RecordProperty("valueWidth", list->GetColumnWidth(1));
  RecordProperty("listRows", list->GetCountPerPage());
  EXPECT_GE(list->GetColumnWidth(1), GetParam().valueWidth) << "the Value column";
  EXPECT_EQ(list->GetTopItem(), 0);
  EXPECT_GE(list->GetCountPerPage(), GetParam().listRows) << "every member's row shows";
  EXPECT_LE(list->GetColumnWidth(0) + list->GetColumnWidth(1), list->GetClientSize().x)
      << "the list does not scroll sideways";
  for (int row = 0; row < kLongNamedMembers; ++row) {
    const wxString label = list->GetItemText(row, 0);
    EXPECT_EQ(label.length(), kNameLength) << "the list holds the whole name";
    EXPECT_GT(list->GetTextExtent(label).x, list->GetColumnWidth(0)) << "and shows it cut";
  }
}

INSTANTIATE_TEST_SUITE_P(
    UsualSizes, LongLabelWindowTest,
    ::testing::Values(OpeningGoal{wxSize(1024, 768), 0, kLongNamedMembers, 250},
                      OpeningGoal{wxSize(1600, 1000), 0, kLongNamedMembers, 250}),
    [](const auto& info) { return SizeName(info.param.window); });

}  // namespace
