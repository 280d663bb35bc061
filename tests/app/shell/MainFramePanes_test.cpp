// The frame with its panes: where they dock, and the messages that reach the output pane's
// tabs, log list and preview viewer.
#include <wx/aui/framemanager.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/shell/OutputWnd.h"
#include "app/shell/ShellTestSupport.h"
#include "app/shell/TarnwickView.h"
#include "app/tree/FileView.h"
#include "archive/OlmMessages.h"

namespace {

using MainFramePanesTest = ShellFrameTest;

TEST_F(MainFramePanesTest, PanesRegisterAndDockLeftAndBottomForGood) {
  ASSERT_NE(frame_->GetFileView(), nullptr);
  ASSERT_NE(frame_->GetOutputWnd(), nullptr);
  // The frame's pointer fields are the panes' own controls, so the messages the frame handles act
  // on the controls the panes show.
  EXPECT_EQ(frame_->m_pFolderTree, frame_->GetFileView()->GetTreeCtrl());
  EXPECT_EQ(frame_->m_pLogList, frame_->GetOutputWnd()->GetLogList());
  EXPECT_EQ(frame_->m_pOutputTabs, frame_->GetOutputWnd()->GetOutputTabs());
  EXPECT_EQ(frame_->m_pPreviewViewer, frame_->GetOutputWnd()->GetPreviewViewer());
  ASSERT_NE(frame_->m_pMainView, nullptr);
  EXPECT_EQ(frame_->m_pItemGrid, frame_->m_pMainView->GetGridCtrl());
  EXPECT_NE(frame_->m_pItemGrid, nullptr);

  // GetManager finds the wxAuiManager from any window it manages, here the folder pane.
  wxAuiManager* manager = wxAuiManager::GetManager(frame_->GetFileView());
  ASSERT_NE(manager, nullptr);
  const wxAuiPaneInfo& folders = manager->GetPane(frame_->GetFileView());
  EXPECT_EQ(folders.caption, "Folder List");
  EXPECT_EQ(folders.dock_direction, wxAUI_DOCK_LEFT);
  EXPECT_TRUE(folders.HasCaption());
  const wxAuiPaneInfo& output = manager->GetPane(frame_->GetOutputWnd());
  EXPECT_EQ(output.dock_direction, wxAUI_DOCK_BOTTOM);
  EXPECT_FALSE(output.HasCaption());
  // Both panes are fixed in place: they cannot float, close or move, and both are shown.
  for (const wxAuiPaneInfo* pane : {&folders, &output}) {
    EXPECT_FALSE(pane->IsFloatable());
    EXPECT_FALSE(pane->HasCloseButton());
    EXPECT_FALSE(pane->IsMovable());
    EXPECT_TRUE(pane->IsShown());
  }
}

TEST_F(MainFramePanesTest, OutputPaneStartsOnTheViewerAndIgnoresUnknownTabs) {
  CTabWnd* tabs = frame_->m_pOutputTabs;
  // The pane starts on tab 1, the viewer. Tab 5 does not exist, so the active tab stays 0 while
  // the message still returns 1.
  EXPECT_EQ(tabs->GetActiveTab(), 1);
  EXPECT_EQ(SendMessage(frame_, WM_SHOW_OUTPUT_TAB, 0, 0), 1);
  EXPECT_EQ(tabs->GetActiveTab(), 0);
  EXPECT_EQ(SendMessage(frame_, WM_SHOW_OUTPUT_TAB, 5, 0), 1);
  EXPECT_EQ(tabs->GetActiveTab(), 0);
  EXPECT_EQ(SendMessage(frame_, WM_SHOW_OUTPUT_TAB, 1, 0), 1);
  EXPECT_EQ(tabs->GetActiveTab(), 1);
}

TEST_F(MainFramePanesTest, LogLinesAreAppendedInOrderAfterTheLastLine) {
  CBrevindListCtrl* log = frame_->m_pLogList;
  // Start-up may already have logged lines, so the new lines are checked from the count taken
  // before.
  const int before = log->GetItemCount();
  // WM_APPEND_LOG carries no text. The handler reads m_strLogLine, so the field is set before each
  // send.
  frame_->m_strLogLine = u"first line";
  EXPECT_EQ(SendMessage(frame_, WM_APPEND_LOG, 0, 0), 1);
  frame_->m_strLogLine = u"second line \u00e9";
  EXPECT_EQ(SendMessage(frame_, WM_APPEND_LOG, 0, 0), 1);
  ASSERT_EQ(log->GetItemCount(), before + 2);
  EXPECT_EQ(log->GetItemText(before, 0), WString(u"first line"));
  EXPECT_EQ(log->GetItemText(before + 1, 0), WString(u"second line \u00e9"));
}

TEST_F(MainFramePanesTest, ConfirmedCloseLogsItsLastLine) {
  // The queued answer confirms the close box. The exit handler set in SetUp records the code
  // instead of ending the process.
  boxes_.QueueAnswer(IDYES);
  frame_->OnClose();
  CBrevindListCtrl* log = frame_->m_pLogList;
  ASSERT_GT(log->GetItemCount(), 0);
  EXPECT_EQ(log->GetItemText(log->GetItemCount() - 1, 0), WString(u"Application has been closed."));
  EXPECT_EQ(exitCode_, 0);
}

TEST_F(MainFramePanesTest, PreviewFileIsLoadedIntoTheViewersBrowser) {
  // The name holds spaces and a '#', characters a file URL must escape, so seeing the page's title
  // shows the path reached the browser whole.
  const std::filesystem::path page = scratch_.Path() / "Tmp page #1.html";
  std::ofstream(page) << "<html><head><title>Preview Test</title></head><body>x</body></html>";
  frame_->m_strPreviewFile = WString::FromUtf8(page.string());
  EXPECT_EQ(SendMessage(frame_, WM_LOAD_PREVIEW_FILE, 0, 0), 1);
  wxWebView* browser = frame_->m_pPreviewViewer->m_wndBrowser.GetWindow();
  ASSERT_NE(browser, nullptr);
  // The page loads asynchronously, so events are pumped until its title appears or 15 seconds
  // pass.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (browser->GetCurrentTitle() != "Preview Test" && std::chrono::steady_clock::now() < end) {
    PumpEvents(20);
  }
  EXPECT_EQ(browser->GetCurrentTitle(), "Preview Test");
}

}  // namespace
