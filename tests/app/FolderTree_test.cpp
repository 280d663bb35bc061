// The folder-tree pane with its tree: the click messages and their hit rules, the right click,
// smart check, and a scan-like fill from a worker thread.
#include <gtest/gtest.h>
#include <wx/panel.h>

#include <map>
#include <memory>
#include <string>

#include "PanesTestSupport.h"
#include "app/FileView.h"
#include "archive/OlmMessages.h"
#include "platform/ui/WxDispatcher.h"

using namespace panes_test;

namespace {

// Each test builds a 400x500 frame holding a fresh file-view pane whose tree posts its messages to
// a recording target. Destroying the frame in TearDown also destroys the pane and tree parented
// under it.
class FolderTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_frame = MakeTestFrame(wxSize(400, 500));
    m_pane = new CFileView;
    // The pane is sized to fill the frame, so hit-tests and points near the bottom edge are in
    // known coordinates.
    ASSERT_TRUE(m_pane->Create(new wxPanel(m_frame), 311, &m_target));
    m_pane->SetSize(0, 0, 400, 500);
    m_tree = m_pane->GetTreeCtrl();
  }
  void TearDown() override { m_frame->Destroy(); }

  // A root with folders A (children A1, A2) and B, filled as a scan does it.
  void FillSample() {
    // Order of insertion: root, A, A1, A2, B. Each folder is checked as it is inserted, and its
    // parent is expanded, so all five rows are visible and start checked.
    m_root = m_tree->InsertItem(u"/archives/mail.olm", 0, 0, TVI_ROOT, TVI_LAST);
    m_a = AddFolder(u"A", m_root);
    m_a1 = AddFolder(u"A1", m_a);
    m_a2 = AddFolder(u"A2", m_a);
    m_b = AddFolder(u"B", m_root);
    // Pumped once so the inserted and expanded rows are laid out before any hit-test.
    PumpOnce();
  }
  HTREEITEM AddFolder(const char16_t* text, HTREEITEM parent) {
    HTREEITEM item = m_tree->InsertItem(text, 10, 10, parent, TVI_LAST);
    m_tree->SetCheck(item, true);
    m_tree->Expand(parent, TVE_EXPAND);
    return item;
  }

  // The first point of the item's row whose hit-test flags are exactly flags.
  bool FindPoint(HTREEITEM item, UINT flags, wxPoint* point) {
    // Scans the label's middle line from the left edge one pixel at a time, so the point found is
    // the leftmost pixel with those exact flags. It returns false when the row has no such pixel.
    const wxRect label = m_tree->GetLabelRect(item);
    const int y = label.y + label.height / 2;
    for (int x = 0; x < m_tree->GetWindow()->GetClientSize().x; ++x) {
      UINT hitFlags = 0;
      if (m_tree->HitTest(wxPoint(x, y), &hitFlags) == item && hitFlags == flags) {
        *point = wxPoint(x, y);
        return true;
      }
    }
    return false;
  }

  // Sends a press and its matching release straight to the tree window's handler. A left press
  // gets a left release; any other type gets a right release. It then pumps once so posted
  // messages reach the target.
  void Press(wxEventType type, const wxPoint& point) {
    wxMouseEvent press(type);
    press.SetPosition(point);
    press.SetEventObject(m_tree->GetWindow());
    m_tree->GetWindow()->GetEventHandler()->ProcessEvent(press);
    const wxEventType release = type == wxEVT_LEFT_DOWN ? wxEVT_LEFT_UP : wxEVT_RIGHT_UP;
    wxMouseEvent up(release);
    up.SetPosition(point);
    up.SetEventObject(m_tree->GetWindow());
    m_tree->GetWindow()->GetEventHandler()->ProcessEvent(up);
    PumpOnce();
  }

  wxFrame* m_frame = nullptr;
  CFileView* m_pane = nullptr;
  CXHtmlTree* m_tree = nullptr;
  RecordingTarget m_target;
  HTREEITEM m_root = nullptr;
  HTREEITEM m_a = nullptr;
  HTREEITEM m_a1 = nullptr;
  HTREEITEM m_a2 = nullptr;
  HTREEITEM m_b = nullptr;
};

// The second press lands on the item that is already selected and must still send a clicked
// message. The wParam carries the hit flag and the lParam the item.
TEST_F(FolderTreeTest, LabelClickSendsClickedWithFlagFourAlsoWhenAlreadySelected) {
  FillSample();
  wxPoint label;
  ASSERT_TRUE(FindPoint(m_a1, TVHT_ONITEMLABEL, &label));
  Press(wxEVT_LEFT_DOWN, label);
  Press(wxEVT_LEFT_DOWN, label);

  const auto sent = m_target.Messages();
  ASSERT_EQ(sent.size(), 2u);
  for (const auto& message : sent) {
    EXPECT_EQ(message.message, WM_TREE_ITEM_CLICKED);
    EXPECT_EQ(message.wParam, TVHT_ONITEMLABEL);
    EXPECT_EQ(reinterpret_cast<HTREEITEM>(message.lParam), m_a1);
  }
  EXPECT_EQ(m_tree->GetSelectedItem(), m_a1);
}

TEST_F(FolderTreeTest, PressesBesideTheLabelSelectButSendNothing) {
  FillSample();
  // The four regions beside the label. Before each press the selection is set back to B, so each
  // press must itself move the selection to A2.
  const std::map<UINT, std::string> regions = {
      {TVHT_ONITEMICON, "icon"},
      {TVHT_ONITEMSTATEICON, "check box"},
      {TVHT_ONITEMINDENT, "indent"},
      {TVHT_ONITEMRIGHT, "right of the label"},
  };
  for (const auto& [flags, name] : regions) {
    SCOPED_TRACE(name);
    wxPoint point;
    ASSERT_TRUE(FindPoint(m_a2, flags, &point));
    m_tree->SelectItem(m_b);
    Press(wxEVT_LEFT_DOWN, point);
    EXPECT_EQ(m_tree->GetSelectedItem(), m_a2);
  }
  wxPoint button;
  // A's expand button collapses A, which FillSample expanded. The press also selects A, and still
  // no message is sent.
  ASSERT_TRUE(FindPoint(m_a, TVHT_ONITEMBUTTON, &button));
  Press(wxEVT_LEFT_DOWN, button);
  EXPECT_FALSE(m_tree->IsExpanded(m_a));
  EXPECT_EQ(m_tree->GetSelectedItem(), m_a);
  EXPECT_TRUE(m_target.Messages().empty());
}

// Unchecking A1 leaves A with one checked and one unchecked child, so A and the root show Partial.
// A second press checks A1 again and makes the root fully Checked.
TEST_F(FolderTreeTest, CheckBoxPressTogglesTheCheckWithSmartCheck) {
  FillSample();
  wxPoint box;
  ASSERT_TRUE(FindPoint(m_a1, TVHT_ONITEMSTATEICON, &box));
  Press(wxEVT_LEFT_DOWN, box);
  EXPECT_EQ(m_tree->GetCheckState(m_a1), TreeCheck::Unchecked);
  EXPECT_EQ(m_tree->GetCheckState(m_a), TreeCheck::Partial);
  EXPECT_EQ(m_tree->GetCheckState(m_root), TreeCheck::Partial);
  Press(wxEVT_LEFT_DOWN, box);
  EXPECT_EQ(m_tree->GetCheckState(m_root), TreeCheck::Checked);
  EXPECT_TRUE(m_target.Messages().empty());
}

// The point sits 5 pixels above the bottom of a 500-pixel pane, well below the five rows.
TEST_F(FolderTreeTest, PressBelowTheLastItemKeepsTheSelectionAndSendsNothing) {
  FillSample();
  m_tree->SelectItem(m_a);
  const wxSize client = m_tree->GetWindow()->GetClientSize();
  Press(wxEVT_LEFT_DOWN, wxPoint(client.x / 3, client.y - 5));
  EXPECT_EQ(m_tree->GetSelectedItem(), m_a);
  EXPECT_TRUE(m_target.Messages().empty());
}

// Key down and char are both sent for the arrow. Down from the expanded A reaches its first child
// A1, and selecting by key posts no message.
TEST_F(FolderTreeTest, KeyboardSelectionSendsNothing) {
  FillSample();
  m_tree->SelectItem(m_a);
  m_tree->GetWindow()->SetFocus();
  for (const wxEventType type : {wxEVT_KEY_DOWN, wxEVT_CHAR}) {
    wxKeyEvent down(type);
    down.m_keyCode = WXK_DOWN;
    down.SetEventObject(m_tree->GetWindow());
    m_tree->GetWindow()->GetEventHandler()->ProcessEvent(down);
  }
  PumpOnce();
  EXPECT_EQ(m_tree->GetSelectedItem(), m_a1);
  EXPECT_TRUE(m_target.Messages().empty());
}

// Space unchecks B. A's branch stays checked, so the root turns Partial.
TEST_F(FolderTreeTest, SpaceTogglesTheSelectedItemsCheck) {
  FillSample();
  m_tree->SelectItem(m_b);
  wxKeyEvent space(wxEVT_KEY_DOWN);
  space.m_keyCode = WXK_SPACE;
  space.SetEventObject(m_tree->GetWindow());
  m_tree->GetWindow()->GetEventHandler()->ProcessEvent(space);
  EXPECT_EQ(m_tree->GetCheckState(m_b), TreeCheck::Unchecked);
  EXPECT_EQ(m_tree->GetCheckState(m_root), TreeCheck::Partial);
}

// With no items, a right press neither selects anything nor sends a message.
TEST_F(FolderTreeTest, RightPressOnAnEmptyTreeDoesNothing) {
  Press(wxEVT_RIGHT_DOWN, wxPoint(20, 10));
  EXPECT_TRUE(m_target.Messages().empty());
  EXPECT_EQ(m_tree->GetSelectedItem(), nullptr);
}

// A right press selects the item under it and sends only RCLICKED, never CLICKED.
TEST_F(FolderTreeTest, RightPressSelectsTheItemAndSendsOnlyRClicked) {
  FillSample();
  wxPoint label;
  ASSERT_TRUE(FindPoint(m_b, TVHT_ONITEMLABEL, &label));
  Press(wxEVT_RIGHT_DOWN, label);
  EXPECT_EQ(m_tree->GetSelectedItem(), m_b);
  const auto sent = m_target.Messages();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].message, WM_TREE_ITEM_RCLICKED);
  EXPECT_EQ(sent[0].wParam, TVHT_ONITEMLABEL);
  EXPECT_EQ(reinterpret_cast<HTREEITEM>(sent[0].lParam), m_b);

  m_target.Clear();
  const wxSize client = m_tree->GetWindow()->GetClientSize();
  // A right press below the rows still sends RCLICKED, with lParam 0 for no item, and the
  // selection stays on B.
  Press(wxEVT_RIGHT_DOWN, wxPoint(client.x / 3, client.y - 5));
  ASSERT_EQ(m_target.Messages().size(), 1u);
  EXPECT_EQ(m_target.Messages()[0].lParam, 0);
  EXPECT_EQ(m_tree->GetSelectedItem(), m_b);
}

TEST_F(FolderTreeTest, SmartCheckFollowsTheTree) {
  FillSample();
  for (HTREEITEM item : {m_root, m_a, m_a1, m_a2, m_b}) {
    EXPECT_EQ(m_tree->GetCheckState(item), TreeCheck::Checked);
  }
  m_tree->SetCheck(m_a2, false);
  EXPECT_EQ(m_tree->GetCheckState(m_a), TreeCheck::Partial);
  EXPECT_EQ(m_tree->GetCheckState(m_root), TreeCheck::Partial);
  EXPECT_EQ(m_tree->GetCheckState(m_b), TreeCheck::Checked);

  // Unchecking the root unchecks every descendant, and checking it checks them all again.
  m_tree->SetCheck(m_root, false);
  for (HTREEITEM item : {m_root, m_a, m_a1, m_a2, m_b}) {
    EXPECT_EQ(m_tree->GetCheckState(item), TreeCheck::Unchecked);
  }
  m_tree->SetCheck(m_root, true);
  for (HTREEITEM item : {m_root, m_a, m_a1, m_a2, m_b}) {
    EXPECT_EQ(m_tree->GetCheckState(item), TreeCheck::Checked);
  }

  // A new child starts unchecked, and B takes the state of its only child. The root then has one
  // checked and one unchecked branch until the child is checked.
  HTREEITEM fresh = m_tree->InsertItem(u"new", 10, 10, m_b, TVI_LAST);
  EXPECT_EQ(m_tree->GetCheckState(m_b), TreeCheck::Unchecked) << "its one child is unchecked";
  EXPECT_EQ(m_tree->GetCheckState(m_root), TreeCheck::Partial);
  m_tree->SetCheck(fresh, true);
  EXPECT_EQ(m_tree->GetCheckState(m_root), TreeCheck::Checked);
}

TEST_F(FolderTreeTest, NavigationAndItemDataFollowTheInsertOrder) {
  FillSample();
  // The largest 32-bit value must be stored and read back unchanged.
  m_tree->SetItemData(m_a2, 0xFFFFFFFFu);
  EXPECT_EQ(m_tree->GetRootItem(), m_root);
  EXPECT_EQ(m_tree->GetChildItem(m_root), m_a);
  EXPECT_EQ(m_tree->GetNextSiblingItem(m_a), m_b);
  EXPECT_EQ(m_tree->GetNextSiblingItem(m_b), nullptr);
  EXPECT_EQ(m_tree->GetParentItem(m_a2), m_a);
  EXPECT_EQ(m_tree->GetItemData(m_a2), 0xFFFFFFFFu);
  EXPECT_EQ(m_tree->GetItemText(m_a1), u"A1");
  // A null item yields empty text.
  EXPECT_EQ(m_tree->GetItemText(nullptr), u"");
  EXPECT_EQ(m_tree->GetCount(), 5u);
  // TVI_FIRST places the item before A. An item handle given as the insert-after argument places
  // the new item right after that sibling.
  HTREEITEM first = m_tree->InsertItem(u"first", 10, 10, m_root, TVI_FIRST);
  HTREEITEM middle = m_tree->InsertItem(u"middle", 10, 10, m_root, m_a);
  EXPECT_EQ(m_tree->GetChildItem(m_root), first);
  EXPECT_EQ(m_tree->GetNextSiblingItem(m_a), middle);
  EXPECT_EQ(m_tree->GetNextSiblingItem(middle), m_b);

  // DeleteAllItems removes the root too, leaving no items.
  m_tree->DeleteAllItems();
  EXPECT_EQ(m_tree->GetRootItem(), nullptr);
  EXPECT_EQ(m_tree->GetCount(), 0u);
}

// A worker builds a wide and deep tree the way a scan does: walking children by text for every
// path component, then inserting, checking and expanding. Everything arrives in order.
TEST_F(FolderTreeTest, WorkerBuildsAScanSizedTree) {
  // Installs the UI dispatcher and the message-box service, but not the shell-open service, for
  // the length of the test.
  WxPlatformServices services(false);
  constexpr int kFolders = 3000;
  RunOnWorker([&] {
    HTREEITEM root = m_tree->InsertItem(u"/archives/big.olm", 0, 0, TVI_ROOT, TVI_LAST);
    for (int i = 0; i < kFolders; ++i) {
      // Each folder's path is Local / F(i/100) / S(i), which makes 30 groups of 100 folders each.
      // For example, i = 257 goes under F2 as S257.
      const WString path[] = {u"Local", WString::FromUtf8("F" + std::to_string(i / 100)),
                              WString::FromUtf8("S" + std::to_string(i))};
      HTREEITEM parent = root;
      for (const WString& component : path) {
        // A linear search of the children by text, to find an existing component before inserting
        // a new one.
        HTREEITEM child = m_tree->GetChildItem(parent);
        while (child != nullptr && m_tree->GetItemText(child) != component) {
          child = m_tree->GetNextSiblingItem(child);
        }
        if (child == nullptr) {
          child = m_tree->InsertItem(component, 10, 10, parent, TVI_LAST);
          // A node's data is the index that created it, so group Fk carries k*100, the index of
          // its first folder.
          m_tree->SetItemData(child, static_cast<std::uint32_t>(i));
          m_tree->SetCheck(child, true);
          m_tree->Expand(parent, TVE_EXPAND);
        }
        parent = child;
      }
    }
  });
  // The root, Local, 30 groups and 3000 leaves: 3032 items in all.
  EXPECT_EQ(m_tree->GetCount(), 1u + 1u + kFolders / 100 + kFolders);
  HTREEITEM local = m_tree->GetChildItem(m_tree->GetRootItem());
  HTREEITEM group = m_tree->GetChildItem(local);
  int groups = 0;
  for (; group != nullptr; group = m_tree->GetNextSiblingItem(group), ++groups) {
    EXPECT_EQ(m_tree->GetItemText(group), WString::FromUtf8("F" + std::to_string(groups)));
    EXPECT_EQ(m_tree->GetItemData(group), static_cast<std::uint32_t>(groups * 100));
  }
  EXPECT_EQ(groups, kFolders / 100);
  // Every node was checked when it was inserted, so the root is fully Checked.
  EXPECT_EQ(m_tree->GetCheckState(m_tree->GetRootItem()), TreeCheck::Checked);
  EXPECT_TRUE(m_tree->IsExpanded(local));
}

}  // namespace
