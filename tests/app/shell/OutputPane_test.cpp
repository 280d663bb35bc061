// The output pane: its two tabs, tab switching, and the log list that workers append to.
#include <gtest/gtest.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

#include <chrono>
#include <string>

#include "app/shell/OutputWnd.h"
#include "app/shell/PanesTestSupport.h"
#include "platform/ui/WxDispatcher.h"
#include "platform/ui/WxString.h"

using namespace panes_test;

namespace {

// Each test gets a shown 800x400 frame, with the pane created inside a panel of that frame and
// sized 300x200.
class OutputPaneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_frame = MakeTestFrame(wxSize(800, 400));
    m_pane = new COutputWnd;
    ASSERT_TRUE(m_pane->Create(new wxPanel(m_frame), 324));
    m_pane->SetSize(0, 0, 300, 200);
    PumpOnce();
  }
  // Destroying the frame takes the panel and the pane with it.
  void TearDown() override { m_frame->Destroy(); }

  wxFrame* m_frame = nullptr;
  COutputWnd* m_pane = nullptr;
};

TEST_F(OutputPaneTest, StartsOnTheLogTabAndSwitchesOnlyToTabsThatExist) {
  CTabWnd* tabs = m_pane->GetOutputTabs();
  // Page 0 is the log list's window and page 1 the preview viewer, and the pane opens on the log
  // tab.
  ASSERT_EQ(tabs->GetPageCount(), 2u);
  EXPECT_EQ(tabs->GetPageText(0), "Log Window");
  EXPECT_EQ(tabs->GetPageText(1), "File Viewer");
  EXPECT_EQ(tabs->GetPage(0), m_pane->GetLogList()->GetWindow());
  EXPECT_EQ(tabs->GetPage(1), m_pane->GetPreviewViewer());
  EXPECT_EQ(tabs->GetActiveTab(), OUTPUT_TAB_LOG);

  tabs->SetActiveTab(OUTPUT_TAB_VIEWER);
  EXPECT_EQ(tabs->GetActiveTab(), OUTPUT_TAB_VIEWER);
  // Indexes 5, -1 and 2 fall outside the two pages, so they leave the viewer active.
  for (int index : {5, -1, 2}) {
    tabs->SetActiveTab(index);
    EXPECT_EQ(tabs->GetActiveTab(), OUTPUT_TAB_VIEWER) << "index " << index;
  }
  tabs->SetActiveTab(OUTPUT_TAB_LOG);
  EXPECT_EQ(tabs->GetActiveTab(), OUTPUT_TAB_LOG);
}

TEST_F(OutputPaneTest, LogListHasOneWideColumnAndNoHeader) {
  wxListCtrl* list = m_pane->GetLogList()->GetWindow();
  EXPECT_TRUE(list->HasFlag(wxLC_NO_HEADER));
  EXPECT_TRUE(list->HasFlag(wxLC_SINGLE_SEL));
  ASSERT_EQ(list->GetColumnCount(), 1);
  // The single column is a fixed 1500 pixels, wider than the pane, and a resize does not fit it to
  // the pane.
  EXPECT_EQ(list->GetColumnWidth(0), 1500);
  m_pane->SetSize(0, 0, 250, 150);
  PumpOnce();
  EXPECT_EQ(list->GetColumnWidth(0), 1500) << "the column keeps its width in a narrow pane";
}

// No line carries the focus rectangle until the user picks one; a clicked line then has it and is
// selected.
TEST_F(OutputPaneTest, OnlyALineTheUserClickedIsCurrent) {
  m_pane->SetSize(0, 0, 600, 300);
  CBrevindListCtrl* log = m_pane->GetLogList();
  wxListCtrl* list = log->GetWindow();
  // current() gives the index of the line with the focus mark, or -1 when no line has it.
  const auto current = [&] { return list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED); };
  for (const char16_t* line :
       {u"File is selected for scanning....", u"Process starts.", u"Scanning process completed."}) {
    log->InsertItem(log->GetItemCount(), line);
    PumpFor(std::chrono::milliseconds(100));
    EXPECT_EQ(current(), -1) << "after " << log->GetItemCount() << " lines";
  }
  // Keyboard focus, a resize and a new line each leave the focus mark off every line.
  list->SetFocus();
  m_pane->SetSize(0, 0, 500, 250);
  PumpFor(std::chrono::milliseconds(200));
  EXPECT_EQ(current(), -1) << "after a resize with the focus";
  log->InsertItem(log->GetItemCount(), u"Drafts : 2 items listed.");
  PumpFor(std::chrono::milliseconds(100));
  EXPECT_EQ(current(), -1) << "after a line added with the focus";

  wxUIActionSimulator input;
  wxRect second;
  ASSERT_TRUE(list->GetItemRect(1, second));
  // The click aims 20 pixels into the second line at half its height. The pumps between the move
  // and the click let the pointer's move be handled first.
  input.MouseMove(list->ClientToScreen(second.GetPosition() + wxPoint(20, second.height / 2)));
  PumpFor(std::chrono::milliseconds(100));
  input.MouseClick();
  PumpFor(std::chrono::milliseconds(200));
  EXPECT_EQ(current(), 1);
  EXPECT_EQ(list->GetItemState(1, wxLIST_STATE_SELECTED), wxLIST_STATE_SELECTED);
}

TEST_F(OutputPaneTest, WorkersAppendLinesInOrder) {
  WxPlatformServices services(false);
  CBrevindListCtrl* log = m_pane->GetLogList();
  constexpr int kLines = 2000;
  // RunOnWorker runs the inserts on another thread while this one serves their window calls. Each
  // insert goes at the current count, so the lines append in order.
  RunOnWorker([&] {
    for (int i = 0; i < kLines; ++i) {
      log->InsertItem(log->GetItemCount(), WString::FromUtf8("line " + std::to_string(i)));
    }
  });
  ASSERT_EQ(log->GetItemCount(), kLines);
  // The log's own count and texts must agree with the wxListCtrl it shows.
  EXPECT_EQ(log->GetWindow()->GetItemCount(), kLines);
  for (int i : {0, 1, kLines / 2, kLines - 1}) {
    EXPECT_EQ(log->GetItemText(i, 0), WString::FromUtf8("line " + std::to_string(i)));
    EXPECT_EQ(log->GetWindow()->GetItemText(i), ToWx(log->GetItemText(i, 0)));
  }
  log->EnsureVisible(kLines - 1);

  // DeleteAllItems empties both the log and its window.
  log->DeleteAllItems();
  EXPECT_EQ(log->GetItemCount(), 0);
  EXPECT_EQ(log->GetWindow()->GetItemCount(), 0);
}

TEST_F(OutputPaneTest, InsertBeyondTheEndAppendsAndInsideShiftsTheRest) {
  CBrevindListCtrl* log = m_pane->GetLogList();
  EXPECT_EQ(log->InsertItem(7, u"first"), 0);
  EXPECT_EQ(log->InsertItem(1, u"third"), 1);
  EXPECT_EQ(log->InsertItem(1, u"second"), 1);
  EXPECT_EQ(log->GetItemText(0, 0), u"first");
  EXPECT_EQ(log->GetItemText(1, 0), u"second");
  EXPECT_EQ(log->GetItemText(2, 0), u"third");
  EXPECT_EQ(log->GetItemText(3, 0), u"") << "no such line";
}

}  // namespace
