// The main window at 1024x768 after Open on a generated archive and a click on a mail folder: the
// folder tree with the listed folder selected, the grid's rows as the listing made them, and the
// log of the listing.
#include <gtest/gtest.h>

#include <string>

#include "Picture.h"
#include "app/XHtmlTree.h"
#include "archive/OlmMessages.h"
#include "engine/EngineTestSupport.h"
#include "tools/fixture/OlmArchiveBuilder.h"

namespace {

using MainWindowPicture = EngineFrameTest;

TEST_F(MainWindowPicture, FolderListedByAClick) {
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

  // The first account's inbox, clicked as the tree reports a click on a label.
  CXHtmlTree* tree = frame_->GetFolderTree();
  HTREEITEM folder = tree->GetRootItem();
  for (const char* label :
       {"Accounts", "anna.berg@example.com", "com.microsoft.__Messages", "Inbox"}) {
    HTREEITEM child = tree->GetChildItem(folder);
    while (child != nullptr && tree->GetItemText(child).ToUtf8() != label) {
      child = tree->GetNextSiblingItem(child);
    }
    ASSERT_NE(child, nullptr) << label;
    folder = child;
  }
  tree->SelectItem(folder);
  ASSERT_EQ(
      SendMessage(frame_, WM_TREE_ITEM_CLICKED, TVHT_ONITEMLABEL, reinterpret_cast<LPARAM>(folder)),
      1);
  WaitForWorker();
  PumpEvents(1500);
  SavePicture(frame_, "main_window");
}

// The window as it opens: empty tree, grid and File Viewer.
TEST_F(MainWindowPicture, EmptyAtStart) {
  frame_->SetSize(1024, 768);
  PumpEvents(500);
  SavePicture(frame_, "main_window_empty");
}

// The log after Open on a generated archive.
TEST_F(MainWindowPicture, LogAfterOpen) {
  frame_->SetSize(1024, 768);
  const std::string path = (scratch_.Path() / "Mailbox Export 2026.olm").string();
  OlmFixtureOptions options;
  options.accounts = 1;
  options.foldersPerAccount = 3;
  options.messagesPerFolder = 4;
  BuildOlmArchive(path, options);
  OpenArchive(path);
  SendMessage(frame_, WM_SHOW_OUTPUT_TAB, 0, 0);
  PumpEvents(500);
  SavePicture(frame_, "main_window_log");
}

}  // namespace
