// The folder-tree pane with its tree: the click messages and their hit rules, the right click,
// check-box presses, tooltips, and a scan-like fill from a worker thread shown in the window.
// The items' own rules (order, lookups, smart check) are tested without a window beside the
// model.
#include <gtest/gtest.h>
#include <wx/panel.h>

#include <map>
#include <memory>
#include <string>

#include "app/shell/PanesTestSupport.h"
#include "app/tree/FileView.h"
#include "archive/OlmMessages.h"
#include "platform/ui/WxDispatcher.h"

using namespace panes_test;

namespace {

// Each test gets a fresh frame holding a CFileView pane that reports to m_target; tests drive
// m_tree, the pane's tree, directly and then read from the recording target what the pane sent.
class FolderTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_frame = MakeTestFrame(wxSize(400, 500));
    m_pane = new CFileView;
    ASSERT_TRUE(m_pane->Create(new wxPanel(m_frame), 311, &m_target));
    // The fixed 400 by 500 size leaves empty rows below the five sample items, which the presses
    // "below the last item" rely on.
    m_pane->SetSize(0, 0, 400, 500);
    m_tree = m_pane->GetTreeCtrl();
  }
  // Destroying the frame also destroys the pane and its tree, because they are its child windows.
  void TearDown() override { m_frame->Destroy(); }

  // A root with folders A (children A1, A2) and B, filled as a scan does it.
  void FillSample() {
    m_root = m_tree->InsertItem(u"/archives/mail.olm", 0, 0, TVI_ROOT, TVI_LAST);
    m_a = AddFolder(u"A", m_root);
    m_a1 = AddFolder(u"A1", m_a);
    m_a2 = AddFolder(u"A2", m_a);
    m_b = AddFolder(u"B", m_root);
    // Runs the event loop once so that the window shows the new items before any test measures
    // their rows.
    PumpOnce();
  }
  // Every folder is checked and its parent is expanded right after the insert, so the whole sample
  // starts open and fully checked.
  HTREEITEM AddFolder(const char16_t* text, HTREEITEM parent) {
    HTREEITEM item = m_tree->InsertItem(text, 10, 10, parent, TVI_LAST);
    m_tree->SetCheck(item, true);
    m_tree->Expand(parent, TVE_EXPAND);
    return item;
  }

  // The first point of the item's row whose hit-test flags are exactly flags.
  bool FindPoint(HTREEITEM item, UINT flags, wxPoint* point) {
    // Walks left to right along the vertical middle of the item's label and returns the first x
    // whose hit test names this item with these flags; it returns false when the item has no such
    // region, such as a button on a leaf.
    const wxRect label = m_tree->GetLabelRect(item);
    const int y = label.y + label.height / 2;
    for (int x = 0; x < m_tree->GetWindow()->GetClientSize().x; ++x) {
      UINT hitFlags = 0;
      // The flags are compared for equality rather than masked, so a point that reports several
      // regions at once is not taken.
      if (m_tree->HitTest(wxPoint(x, y), &hitFlags) == item && hitFlags == flags) {
        *point = wxPoint(x, y);
        return true;
      }
    }
    return false;
  }

  // Sends a press and its matching release straight to the tree window's handler, then pumps once
  // so that posted messages arrive; RIGHT_DOWN pairs with RIGHT_UP and any other type with
  // LEFT_UP.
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
  // Keeps every message the pane sends; tests read them with Messages and reset them with Clear.
  RecordingTarget m_target;
  HTREEITEM m_root = nullptr;
  HTREEITEM m_a = nullptr;
  HTREEITEM m_a1 = nullptr;
  HTREEITEM m_a2 = nullptr;
  HTREEITEM m_b = nullptr;
};

// The second press lands on an item that is already selected and must still be reported, so
// exactly two messages are expected, each carrying the label region in wParam and A1 in lParam.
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

// B is selected before each press, so finding A2 selected afterwards shows that the press itself
// selected it. The button on A collapses A and selects it. None of these presses sends a message.
TEST_F(FolderTreeTest, PressesBesideTheLabelSelectButSendNothing) {
  FillSample();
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
  ASSERT_TRUE(FindPoint(m_a, TVHT_ONITEMBUTTON, &button));
  Press(wxEVT_LEFT_DOWN, button);
  EXPECT_FALSE(m_tree->IsExpanded(m_a));
  EXPECT_EQ(m_tree->GetSelectedItem(), m_a);
  EXPECT_TRUE(m_target.Messages().empty());
}

// Unchecking A1 makes A and the root partial because A2 and B stay checked; a second press checks
// A1 again and brings the root back to checked. Check presses send no message.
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

// A point 5 pixels above the bottom of the client area lies below the five rows.
TEST_F(FolderTreeTest, PressBelowTheLastItemKeepsTheSelectionAndSendsNothing) {
  FillSample();
  m_tree->SelectItem(m_a);
  const wxSize client = m_tree->GetWindow()->GetClientSize();
  Press(wxEVT_LEFT_DOWN, wxPoint(client.x / 3, client.y - 5));
  EXPECT_EQ(m_tree->GetSelectedItem(), m_a);
  EXPECT_TRUE(m_target.Messages().empty());
}

// Both event types are sent, yet the selection must move only one row, from A to its first child
// A1, since A is open; moving the selection with keys sends nothing.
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

// Space unchecks the selected B, and the root turns partial because A's subtree is still checked.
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

// With no items, a right press selects nothing and, unlike a right press below the rows of a
// filled tree, sends nothing.
TEST_F(FolderTreeTest, RightPressOnAnEmptyTreeDoesNothing) {
  Press(wxEVT_RIGHT_DOWN, wxPoint(20, 10));
  EXPECT_TRUE(m_target.Messages().empty());
  EXPECT_EQ(m_tree->GetSelectedItem(), nullptr);
}

// A right press on B's label selects B and sends only WM_TREE_ITEM_RCLICKED. A right press below
// the rows still sends RCLICKED, but with lParam 0, and B stays selected.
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
  Press(wxEVT_RIGHT_DOWN, wxPoint(client.x / 3, client.y - 5));
  ASSERT_EQ(m_target.Messages().size(), 1u);
  EXPECT_EQ(m_target.Messages()[0].lParam, 0);
  EXPECT_EQ(m_tree->GetSelectedItem(), m_b);
}

// The tooltip of an item shows only after the pointer rests on it, and never over the empty
// rows below the items: moving on hides it at once.
TEST_F(FolderTreeTest, ItemToolTipsWaitForThePointerAndLeaveTheEmptyRowsAlone) {
  FillSample();
  wxWindow* window = m_tree->GetWindow();
  const auto shownTip = [window]() -> std::string {
    return window->GetToolTip() != nullptr ? window->GetToolTipText().utf8_string() : "";
  };
  wxPoint onA1;
  wxPoint onB;
  ASSERT_TRUE(FindPoint(m_a1, TVHT_ONITEMLABEL, &onA1));
  ASSERT_TRUE(FindPoint(m_b, TVHT_ONITEMLABEL, &onB));
  const wxPoint below(window->GetClientSize().x / 3, window->GetClientSize().y - 5);
  // Each entry pairs a pointer position with the tip text expected once the pointer has rested
  // there; an empty string means no tip.
  const struct {
    const char* where;
    wxPoint point;
    std::string afterRest;
  } moves[] = {
      {"onto A1", onA1, "A1"},   {"within A1", onA1 + wxPoint(1, 0), "A1"},
      {"onto B", onB, "B"},      {"below the items", below, ""},
      {"back onto B", onB, "B"},
  };
  std::string before;
  for (const auto& move : moves) {
    SCOPED_TRACE(move.where);
    wxMouseEvent motion(wxEVT_MOTION);
    motion.SetPosition(move.point);
    motion.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(motion);
    // Right after a move, the old tip may remain only when the resting tip at the new point is the
    // same text (moving within A1); otherwise it must be gone at once.
    EXPECT_EQ(shownTip(), before == move.afterRest ? before : "") << "right after the move";
    PumpEvents(700);
    EXPECT_EQ(shownTip(), move.afterRest) << "after resting";
    before = move.afterRest;
  }
  // Leaving the window must clear the tip still shown for B.
  wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
  leave.SetEventObject(window);
  window->GetEventHandler()->ProcessEvent(leave);
  EXPECT_EQ(shownTip(), "");
}

// One line per item, indented by depth: text, image, check-box image, open or not.
std::string ItemLine(int depth, const wxString& text, int image, int state, bool expanded) {
  // For example, depth 2, text F3, image 3, state 1 and closed gives four spaces followed by "F3 3
  // 1".
  return std::string(static_cast<std::size_t>(depth) * 2, ' ') + text.utf8_string() + " " +
         std::to_string(image) + " " + std::to_string(state) + (expanded ? " open" : "");
}

// What the window shows, item by item.
void DumpWindow(wxTreeCtrl* window, const wxTreeItemId& parent, int depth,
                std::vector<std::string>& out) {
  // Walks the native control depth first in child order, so each parent's line comes before its
  // children's.
  wxTreeItemIdValue cookie;
  for (wxTreeItemId id = window->GetFirstChild(parent, cookie); id.IsOk();
       id = window->GetNextChild(parent, cookie)) {
    out.push_back(ItemLine(depth, window->GetItemText(id), window->GetItemImage(id),
                           window->GetItemState(id), window->IsExpanded(id)));
    DumpWindow(window, id, depth + 1, out);
  }
}

std::vector<std::string> WindowLines(CXHtmlTree* tree) {
  // Starts from the children of the control's root item, so the archive item sits at depth 0 in
  // the lines.
  auto* window = static_cast<wxTreeCtrl*>(tree->GetWindow());
  std::vector<std::string> lines;
  DumpWindow(window, window->GetRootItem(), 0, lines);
  return lines;
}

// A worker builds a wide and deep tree the way a scan does (a lookup by text for every path
// component, then insert, check and expand), changes it, and the window shows exactly that:
// the same order, texts, icons, check boxes and open folders, and the model keeps item data.
TEST_F(FolderTreeTest, WindowShowsWhatAWorkerBuiltAndChanged) {
  WxPlatformServices services(false);
  constexpr int kGroups = 40;
  constexpr int kPerGroup = 250;
  HTREEITEM root = nullptr;
  // The whole tree is built and changed on a worker thread using only model calls; the window has
  // to end up showing the result.
  RunOnWorker([&] {
    root = m_tree->InsertItem(u"/archives/big.olm", 0, 0, TVI_ROOT, TVI_LAST);
    // This gives 10000 leaves: i / 250 picks the group F0 to F39, and each S<i> is new, so Local
    // is created once at i = 0 and each F is created by its first leaf.
    for (int i = 0; i < kGroups * kPerGroup; ++i) {
      const WString path[] = {u"Local", WString::FromUtf8("F" + std::to_string(i / kPerGroup)),
                              WString::FromUtf8("S" + std::to_string(i))};
      HTREEITEM parent = root;
      for (const WString& component : path) {
        HTREEITEM child = m_tree->FindChildItem(parent, component);
        if (child == nullptr) {
          // The image comes from the i that creates the item, so F<g> gets 3 + (250g) % 5 = 3, and
          // Local likewise gets 3 from i = 0.
          child = m_tree->InsertItem(component, 3 + i % 5, 3 + i % 5, parent, TVI_LAST);
          // Each item keeps the i that created it; S250, the first child of F1, holds 250, which
          // is checked near the end.
          m_tree->SetItemData(child, static_cast<std::uint32_t>(i));
          m_tree->SetCheck(child, true);
          m_tree->Expand(parent, TVE_EXPAND);
        }
        parent = child;
      }
    }
    HTREEITEM local = m_tree->FindChildItem(root, u"Local");
    HTREEITEM f0 = m_tree->FindChildItem(local, u"F0");
    // Unchecking S7 leaves F0, Local and the root partly checked. In the window's state values,
    // checked leaves show 1, unchecked items 0, and these partly checked items 2.
    m_tree->SetCheck(m_tree->FindChildItem(f0, u"S7"), false);
    m_tree->Expand(m_tree->FindChildItem(local, u"F1"), TVE_COLLAPSE);
    // These two items are never checked, so they show state 0 and also keep Local partial.
    m_tree->InsertItem(u"first", 10, 10, local, TVI_FIRST);
    m_tree->InsertItem(u"after F0", 10, 10, local, f0);
    m_tree->InvalidateRect(true);
  });

  // The reference, written out from how the folders were made.
  std::vector<std::string> expected = {ItemLine(0, "/archives/big.olm", 0, 2, true),
                                       ItemLine(1, "Local", 3, 2, true),
                                       ItemLine(2, "first", 10, 0, false)};
  // Every group folder is expected open except F1, which was collapsed; S items have no children
  // and so are never open.
  for (int group = 0; group < kGroups; ++group) {
    const int first = group * kPerGroup;
    expected.push_back(
        ItemLine(2, "F" + std::to_string(group), 3 + first % 5, group == 0 ? 2 : 1, group != 1));
    for (int i = first; i < first + kPerGroup; ++i) {
      expected.push_back(ItemLine(3, "S" + std::to_string(i), 3 + i % 5, i == 7 ? 0 : 1, false));
    }
    if (group == 0) expected.push_back(ItemLine(2, "after F0", 10, 0, false));
  }
  EXPECT_EQ(WindowLines(m_tree), expected);

  // Local's first child is "first", so its next sibling is F0; two siblings on (past "after F0")
  // is F1, whose first child S250 holds 250.
  HTREEITEM local = m_tree->GetChildItem(root);
  HTREEITEM group = m_tree->GetNextSiblingItem(m_tree->GetChildItem(local));
  EXPECT_EQ(m_tree->GetItemText(group), u"F0");
  EXPECT_EQ(m_tree->GetItemData(m_tree->GetChildItem(
                m_tree->GetNextSiblingItem(m_tree->GetNextSiblingItem(group)))),
            static_cast<std::uint32_t>(kPerGroup));
  EXPECT_EQ(m_tree->GetCheckState(root), TreeCheck::Partial);
  EXPECT_FALSE(m_tree->IsExpanded(m_tree->FindChildItem(local, u"F1")));
  // Root and Local (2), "first" and "after F0" (2), 40 F folders and 10000 S items make 10044.
  EXPECT_EQ(m_tree->GetCount(), 2u + 2u + kGroups + kGroups * kPerGroup);
}

}  // namespace
