// The folder tree's items without a window: insert order and lookups, smart check, expansion,
// and the changes handed to the window that shows them.
#include "app/tree/XHtmlTreeModel.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

class XHtmlTreeModelTest : public ::testing::Test {
 protected:
  // The folder tree's options: check boxes, smart check, images.
  void SetUp() override {
    m_model.SetCheckBoxes(true);
    m_model.SetSmartCheck(true);
    m_model.SetImages(true);
  }

  // A root with folders A (children A1, A2) and B, filled as a scan does it.
  void FillSample() {
    m_root = m_model.InsertItem(u"/archives/mail.olm", 0, 0, TVI_ROOT, TVI_LAST);
    m_a = AddFolder(u"A", m_root);
    m_a1 = AddFolder(u"A1", m_a);
    m_a2 = AddFolder(u"A2", m_a);
    m_b = AddFolder(u"B", m_root);
  }
  HTREEITEM AddFolder(const char16_t* text, HTREEITEM parent) {
    HTREEITEM item = m_model.InsertItem(text, 10, 10, parent, TVI_LAST);
    m_model.SetCheck(item, true);
    m_model.Expand(parent, TVE_EXPAND);
    return item;
  }

  XHtmlTreeModel m_model;
  HTREEITEM m_root = nullptr;
  HTREEITEM m_a = nullptr;
  HTREEITEM m_a1 = nullptr;
  HTREEITEM m_a2 = nullptr;
  HTREEITEM m_b = nullptr;
};

TEST_F(XHtmlTreeModelTest, SmartCheckFollowsTheTree) {
  FillSample();
  for (HTREEITEM item : {m_root, m_a, m_a1, m_a2, m_b}) {
    EXPECT_EQ(m_model.GetCheckState(item), TreeCheck::Checked);
  }
  m_model.SetCheck(m_a2, false);
  EXPECT_EQ(m_model.GetCheckState(m_a), TreeCheck::Partial);
  EXPECT_EQ(m_model.GetCheckState(m_root), TreeCheck::Partial);
  EXPECT_EQ(m_model.GetCheckState(m_b), TreeCheck::Checked);

  m_model.SetCheck(m_root, false);
  for (HTREEITEM item : {m_root, m_a, m_a1, m_a2, m_b}) {
    EXPECT_EQ(m_model.GetCheckState(item), TreeCheck::Unchecked);
  }
  m_model.SetCheck(m_root, true);
  for (HTREEITEM item : {m_root, m_a, m_a1, m_a2, m_b}) {
    EXPECT_EQ(m_model.GetCheckState(item), TreeCheck::Checked);
  }

  HTREEITEM fresh = m_model.InsertItem(u"new", 10, 10, m_b, TVI_LAST);
  EXPECT_EQ(m_model.GetCheckState(m_b), TreeCheck::Unchecked) << "its one child is unchecked";
  EXPECT_EQ(m_model.GetCheckState(m_root), TreeCheck::Partial);
  m_model.SetCheck(fresh, true);
  EXPECT_EQ(m_model.GetCheckState(m_root), TreeCheck::Checked);

  m_model.ToggleCheck(m_a1);
  EXPECT_EQ(m_model.GetCheckState(m_a1), TreeCheck::Unchecked);
  m_model.ToggleCheck(m_a);
  EXPECT_EQ(m_model.GetCheckState(m_a1), TreeCheck::Checked) << "a partly checked item checks";
}

TEST_F(XHtmlTreeModelTest, WithoutSmartCheckOrCheckBoxesAnItemChecksAlone) {
  FillSample();
  m_model.SetSmartCheck(false);
  m_model.SetCheck(m_a1, false);
  EXPECT_EQ(m_model.GetCheckState(m_a), TreeCheck::Checked);
  m_model.SetCheck(m_a, false);
  EXPECT_EQ(m_model.GetCheckState(m_a2), TreeCheck::Checked);

  m_model.SetCheckBoxes(false);
  m_model.ToggleCheck(m_b);
  EXPECT_EQ(m_model.GetCheckState(m_b), TreeCheck::Checked) << "no check box to press";
}

TEST_F(XHtmlTreeModelTest, NavigationAndItemDataFollowTheInsertOrder) {
  FillSample();
  m_model.SetItemData(m_a2, 0xFFFFFFFFu);
  EXPECT_EQ(m_model.GetRootItem(), m_root);
  EXPECT_EQ(m_model.GetChildItem(m_root), m_a);
  EXPECT_EQ(m_model.GetChildItem(TVI_ROOT), m_root);
  EXPECT_EQ(m_model.GetNextSiblingItem(m_a), m_b);
  EXPECT_EQ(m_model.GetNextSiblingItem(m_b), nullptr);
  EXPECT_EQ(m_model.GetParentItem(m_a2), m_a);
  EXPECT_EQ(m_model.GetItemData(m_a2), 0xFFFFFFFFu);
  EXPECT_EQ(m_model.GetItemText(m_a1), u"A1");
  EXPECT_EQ(m_model.GetItemText(nullptr), u"");
  EXPECT_EQ(m_model.GetItemImage(m_a1), 10);
  EXPECT_EQ(m_model.GetCount(), 5u);
  HTREEITEM first = m_model.InsertItem(u"first", 10, 10, m_root, TVI_FIRST);
  HTREEITEM middle = m_model.InsertItem(u"middle", 10, 10, m_root, m_a);
  HTREEITEM foreign = m_model.InsertItem(u"after A1", 10, 10, m_root, m_a1);
  EXPECT_EQ(m_model.GetChildItem(m_root), first);
  EXPECT_EQ(m_model.GetNextSiblingItem(m_a), middle);
  EXPECT_EQ(m_model.GetNextSiblingItem(middle), m_b);
  EXPECT_EQ(m_model.GetNextSiblingItem(m_b), foreign) << "another parent's item places last";

  m_model.SetImages(false);
  EXPECT_EQ(m_model.GetItemImage(m_model.InsertItem(u"plain", 10, 10, m_b, TVI_LAST)), -1);

  m_model.SetSelectedItem(m_a);
  m_model.SetDropTarget(m_b);
  m_model.DeleteAllItems();
  EXPECT_EQ(m_model.GetRootItem(), nullptr);
  EXPECT_EQ(m_model.GetCount(), 0u);
  EXPECT_EQ(m_model.GetSelectedItem(), nullptr);
  EXPECT_EQ(m_model.GetDropTarget(), nullptr);
  EXPECT_TRUE(m_model.TakeChanges().empty());
}

// The lookup answers with the first child of that text in the tree's order, wherever the later
// ones were put, and only among that parent's own children.
TEST_F(XHtmlTreeModelTest, FindChildItemAnswersTheFirstChildWithTheText) {
  HTREEITEM root = m_model.InsertItem(u"root", 0, 0, TVI_ROOT, TVI_LAST);
  HTREEITEM a = m_model.InsertItem(u"A", 10, 10, root, TVI_LAST);
  HTREEITEM b = m_model.InsertItem(u"B", 10, 10, root, TVI_LAST);
  HTREEITEM lastA = m_model.InsertItem(u"A", 10, 10, root, TVI_LAST);
  HTREEITEM firstB = m_model.InsertItem(u"B", 10, 10, root, TVI_FIRST);
  HTREEITEM afterA = m_model.InsertItem(u"C", 10, 10, root, a);
  HTREEITEM afterLastA = m_model.InsertItem(u"C", 10, 10, root, lastA);
  HTREEITEM nested = m_model.InsertItem(u"D", 10, 10, a, TVI_LAST);
  HTREEITEM secondRoot = m_model.InsertItem(u"root", 0, 0, TVI_ROOT, TVI_LAST);
  const struct {
    HTREEITEM parent;
    const char16_t* text;
    HTREEITEM found;
  } cases[] = {
      {root, u"A", a},            // a later "A" at the end does not replace it
      {root, u"B", firstB},       // one placed first does
      {root, u"C", afterA},       // placed after an item, before the other "C"
      {root, u"D", nullptr},      // a grandchild is no child
      {a, u"D", nested},          //
      {root, u"a", nullptr},      // letter case counts
      {b, u"A", nullptr},         // no children at all
      {nullptr, u"root", root},   // the top level
      {TVI_ROOT, u"root", root},  //
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(WString(c.text).ToUtf8());
    EXPECT_EQ(m_model.FindChildItem(c.parent, c.text), c.found);
  }
  EXPECT_NE(afterLastA, nullptr);
  EXPECT_NE(secondRoot, nullptr);
  m_model.DeleteAllItems();
  EXPECT_EQ(m_model.FindChildItem(nullptr, u"root"), nullptr);
}

// An item opens only with children; the window is told of a change once, with the state the
// item has when the window takes it.
TEST_F(XHtmlTreeModelTest, ExpansionOpensOnlyItemsWithChildren) {
  FillSample();
  m_model.TakeChanges();
  EXPECT_FALSE(m_model.Expand(m_b, TVE_EXPAND));
  EXPECT_FALSE(m_model.Expand(m_b, TVE_TOGGLE));
  EXPECT_FALSE(m_model.IsExpanded(m_b));
  EXPECT_FALSE(m_model.Expand(m_a, TVE_EXPAND)) << "already open";
  EXPECT_TRUE(m_model.Expand(m_a, TVE_TOGGLE));
  EXPECT_TRUE(m_model.Expand(m_a, TVE_TOGGLE));
  EXPECT_TRUE(m_model.Expand(m_a, TVE_COLLAPSE));
  EXPECT_FALSE(m_model.Expand(m_a, 0)) << "no such code";
  const XHtmlTreeChanges changes = m_model.TakeChanges();
  ASSERT_EQ(changes.expansions.size(), 1u);
  EXPECT_EQ(changes.expansions[0], std::make_pair(m_a, false));

  m_model.SetShownExpansion(m_a, true);
  EXPECT_TRUE(m_model.IsExpanded(m_a));
  EXPECT_TRUE(m_model.TakeChanges().empty()) << "the window already shows what the user did";
}

// Inserts come in creation order; a check that changed several times is reported once, with
// its latest state, and not at all without check boxes.
TEST_F(XHtmlTreeModelTest, ChangesComeOnceInTheOrderTheyWereMade) {
  FillSample();
  XHtmlTreeChanges changes = m_model.TakeChanges();
  EXPECT_EQ(changes.inserts, (std::vector<HTREEITEM>{m_root, m_a, m_a1, m_a2, m_b}));
  EXPECT_EQ(changes.checks.size(), 5u);
  for (const auto& [item, check] : changes.checks) EXPECT_EQ(check, TreeCheck::Checked);
  EXPECT_EQ(changes.expansions,
            (std::vector<std::pair<HTREEITEM, bool>>{{m_root, true}, {m_a, true}}));
  EXPECT_TRUE(m_model.TakeChanges().empty());

  m_model.SetCheck(m_a1, false);
  m_model.SetCheck(m_a1, true);
  m_model.SetCheck(m_a1, false);
  changes = m_model.TakeChanges();
  EXPECT_TRUE(changes.inserts.empty());
  EXPECT_EQ(
      changes.checks,
      (std::vector<std::pair<HTREEITEM, TreeCheck>>{
          {m_a1, TreeCheck::Unchecked}, {m_a, TreeCheck::Partial}, {m_root, TreeCheck::Partial}}));

  m_model.SetCheckBoxes(false);
  m_model.SetCheck(m_b, false);
  EXPECT_TRUE(m_model.TakeChanges().checks.empty());
  EXPECT_EQ(m_model.GetCheckState(m_b), TreeCheck::Unchecked);
}

// A worker fills the model while the window's thread takes batches: every item is handed over
// once, in the order it was made, each after its parent.
TEST_F(XHtmlTreeModelTest, BatchesTakenDuringAFillHandOverEveryItemOnce) {
  constexpr int kFolders = 20000;
  std::vector<HTREEITEM> made;
  made.reserve(kFolders + 1);
  std::thread worker([&] {
    HTREEITEM root = m_model.InsertItem(u"root", 0, 0, TVI_ROOT, TVI_LAST);
    made.push_back(root);
    for (int i = 0; i < kFolders; ++i) {
      HTREEITEM parent = i % 10 == 0 ? root : made.back();
      made.push_back(
          m_model.InsertItem(WString::FromUtf8(std::to_string(i)), 1, 1, parent, TVI_LAST));
    }
  });
  std::vector<HTREEITEM> taken;
  while (taken.size() < kFolders + 1u) {
    for (HTREEITEM item : m_model.TakeChanges().inserts) taken.push_back(item);
  }
  worker.join();
  EXPECT_EQ(taken, made);
  EXPECT_TRUE(m_model.TakeChanges().empty());
}

}  // namespace
