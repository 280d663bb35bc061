// The whole main window at 1024x768: as it opens, with the log after Open on a generated archive,
// and after a click on a mail folder (the listed folder selected, the grid's rows as the listing
// made them).
#include <gtest/gtest.h>

#include <string>

#include "Picture.h"
#include "app/tree/XHtmlTree.h"
#include "archive/OlmMessages.h"
#include "engine/EngineTestSupport.h"

namespace {

// The main window at 1024x768, the smallest screen it is laid out for.
class MainWindowPicture : public EngineFrameTest {
 protected:
  MainWindowPicture() { frameSize_ = wxSize(1024, 768); }
};

TEST_F(MainWindowPicture, FolderListedByAClick) {
  OpenGeneratedArchive();
  // The first account's inbox, clicked as the tree reports a click on a label.
  const HTREEITEM folder =
      FolderNode({"Accounts", "anna.berg@example.com", "com.microsoft.__Messages", "Inbox"});
  ASSERT_NE(folder, nullptr);
  frame_->GetFolderTree()->SelectItem(folder);
  ASSERT_EQ(
      SendMessage(frame_, WM_TREE_ITEM_CLICKED, TVHT_ONITEMLABEL, reinterpret_cast<LPARAM>(folder)),
      1);
  WaitForWorker();
  PumpEvents(1500);
  SavePicture(frame_, "main_window");
}

// The window as it opens: empty tree, grid and File Viewer.
TEST_F(MainWindowPicture, EmptyAtStart) {
  PumpEvents(500);
  SavePicture(frame_, "main_window_empty");
}

// The log after Open on a generated archive.
TEST_F(MainWindowPicture, LogAfterOpen) {
  OpenGeneratedArchive();
  SendMessage(frame_, WM_SHOW_OUTPUT_TAB, 0, 0);
  PumpEvents(500);
  SavePicture(frame_, "main_window_log");
}

}  // namespace
