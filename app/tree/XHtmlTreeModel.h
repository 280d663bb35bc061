// The folder tree's items as plain data: their order, texts, images and item data, the
// tri-state checks with smart check, expansion, selection, and the changes a window showing the
// model has not taken yet.
//
// Every member takes the model's lock and never waits for anything else, so a worker adds tens of
// thousands of folders a second while the window takes the changes in batches.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/WString.h"
#include "platform/WinTypes.h"

struct XHtmlTreeItem;
using HTREEITEM = XHtmlTreeItem*;

// Insert positions and the root parent, with the values the tree-control interface gives them.
inline const HTREEITEM TVI_ROOT = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x10000));
inline const HTREEITEM TVI_FIRST = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0xFFFF));
inline const HTREEITEM TVI_LAST = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0xFFFE));

// Expand codes.
constexpr UINT TVE_COLLAPSE = 0x0001;
constexpr UINT TVE_EXPAND = 0x0002;
constexpr UINT TVE_TOGGLE = 0x0003;

// The three check-box states.
enum class TreeCheck : std::uint8_t { Unchecked, Checked, Partial };

// One item of the tree. Children are kept as a linked list so that walking them needs no
// copying; the check counters let smart check update a parent in constant time however many
// children it has.
struct XHtmlTreeItem {
  // Fixed once the item is made: a window reads these without the model's lock.
  WString text;
  int image = -1;  // as shown: -1 when the tree shows no images
  int selectedImage = -1;
  XHtmlTreeItem* parent = nullptr;
  // Where the item went in: TVI_FIRST, TVI_LAST or the sibling it follows.
  XHtmlTreeItem* insertAfter = nullptr;
  // The window's own handle of the item, null until the window has taken it. Only the window's
  // thread reads or writes it.
  void* shownId = nullptr;

  // Changed under the model's lock.
  std::uint32_t data = 0;
  XHtmlTreeItem* firstChild = nullptr;
  XHtmlTreeItem* lastChild = nullptr;
  XHtmlTreeItem* next = nullptr;
  TreeCheck check = TreeCheck::Unchecked;
  int childCount = 0;
  int checkedChildren = 0;
  int partialChildren = 0;
  bool expanded = false;
  bool checkPending = false;
  bool expansionPending = false;
};

// Changes a window has not shown yet. Inserts come in the order the items were made, which
// places each exactly where the model has it; checks and expansions carry the state at the time
// they were taken, one entry per item however often it changed.
struct XHtmlTreeChanges {
  std::vector<HTREEITEM> inserts;
  std::vector<std::pair<HTREEITEM, TreeCheck>> checks;
  std::vector<std::pair<HTREEITEM, bool>> expansions;

  bool empty() const { return inserts.empty() && checks.empty() && expansions.empty(); }
};

class XHtmlTreeModel {
 public:
  XHtmlTreeModel() = default;
  XHtmlTreeModel(const XHtmlTreeModel&) = delete;
  XHtmlTreeModel& operator=(const XHtmlTreeModel&) = delete;

  // Options. Without check boxes no check change is reported to the window; without images
  // every item's images are -1.
  void SetCheckBoxes(bool on);
  void SetSmartCheck(bool on);
  void SetImages(bool on);

  // Forgets every item, pending change, the selection and the drop target.
  void DeleteAllItems();
  HTREEITEM InsertItem(const WString& text, int image, int selectedImage, HTREEITEM parent,
                       HTREEITEM insertAfter);
  void SetItemData(HTREEITEM item, std::uint32_t data);
  std::uint32_t GetItemData(HTREEITEM item) const;
  int GetItemImage(HTREEITEM item) const;
  // Checks or unchecks the item; with smart check, all its descendants too.
  void SetCheck(HTREEITEM item, bool checked);
  // Unchecks a checked item and checks any other, as a press on its check box does; nothing
  // without check boxes.
  void ToggleCheck(HTREEITEM item);
  TreeCheck GetCheckState(HTREEITEM item) const;
  // An item opens only when it has children. True when the item's state changed.
  bool Expand(HTREEITEM item, UINT code);
  // The user opened or closed the item in the window: the window already shows it.
  void SetShownExpansion(HTREEITEM item, bool expanded);
  bool IsExpanded(HTREEITEM item) const;
  // Empty for a null item.
  WString GetItemText(HTREEITEM item) const;
  HTREEITEM GetRootItem() const;
  HTREEITEM GetChildItem(HTREEITEM item) const;
  HTREEITEM GetNextSiblingItem(HTREEITEM item) const;
  HTREEITEM GetParentItem(HTREEITEM item) const;
  // The first direct child of parent (null: the top level) whose text is text exactly, or null.
  HTREEITEM FindChildItem(HTREEITEM parent, std::u16string_view text) const;
  UINT GetCount() const;

  void SetSelectedItem(HTREEITEM item);
  HTREEITEM GetSelectedItem() const;
  void SetDropTarget(HTREEITEM item);
  HTREEITEM GetDropTarget() const;

  // Hands over the changes made since the last call.
  XHtmlTreeChanges TakeChanges();

 private:
  void LinkItem(HTREEITEM item, HTREEITEM parent, HTREEITEM insertAfter);
  void IndexChild(HTREEITEM item);
  void SetState(HTREEITEM item, TreeCheck state);
  void ApplyCheck(HTREEITEM item, TreeCheck state);
  void ApplyCheckDown(HTREEITEM item, TreeCheck state);
  void UpdateAncestors(HTREEITEM item);
  void NoteCheckChanged(HTREEITEM item);
  void NoteExpansionChanged(HTREEITEM item);

  // Children by parent and text: the first child with each text, so a folder lookup costs the
  // same however many siblings it has. The text view points into the child's own text.
  using ChildKey = std::pair<const XHtmlTreeItem*, std::u16string_view>;
  struct ChildKeyHash {
    std::size_t operator()(const ChildKey& key) const;
  };

  mutable std::mutex m_mutex;
  std::vector<std::unique_ptr<XHtmlTreeItem>> m_items;
  std::unordered_map<ChildKey, HTREEITEM, ChildKeyHash> m_childIndex;
  std::vector<HTREEITEM> m_pendingInserts;
  std::vector<HTREEITEM> m_pendingChecks;
  std::vector<HTREEITEM> m_pendingExpansions;
  HTREEITEM m_firstRoot = nullptr;
  HTREEITEM m_lastRoot = nullptr;
  HTREEITEM m_selected = nullptr;
  HTREEITEM m_dropTarget = nullptr;
  bool m_checkBoxes = false;
  bool m_smartCheck = false;
  bool m_images = false;
};
