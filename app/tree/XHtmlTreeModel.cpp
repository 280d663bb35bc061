/*
 * Holds the tree's items and their links under one mutex, so any thread may insert, check or
 * expand while the UI thread reads. Each change also queues the item in a pending list, and
 * TakeChanges hands these lists over in one batch for the window to show. m_items owns every item,
 * and an HTREEITEM is a raw pointer into it that stays valid until DeleteAllItems. LinkItem,
 * IndexChild, SetState and the other helpers run with the mutex already held by their caller.
 */
#include "app/tree/XHtmlTreeModel.h"

namespace {

bool IsInsertPosition(HTREEITEM item) {
  return item == TVI_FIRST || item == TVI_LAST;
}

// Moves a child's contribution to its parent's check counters.
void CountChild(XHtmlTreeItem* parent, TreeCheck state, int delta) {
  // A top-level item has no parent and so no counters to move.
  if (parent == nullptr) return;
  if (state == TreeCheck::Checked) parent->checkedChildren += delta;
  if (state == TreeCheck::Partial) parent->partialChildren += delta;
}

TreeCheck StateFromChildren(const XHtmlTreeItem* item) {
  // A childless item keeps its own state. With 3 children, 1 checked gives Partial, 3 checked
  // gives Checked, and none checked or partial gives Unchecked.
  if (item->childCount == 0) return item->check;
  if (item->checkedChildren == item->childCount) return TreeCheck::Checked;
  if (item->checkedChildren == 0 && item->partialChildren == 0) return TreeCheck::Unchecked;
  return TreeCheck::Partial;
}

}  // namespace

void XHtmlTreeModel::SetCheckBoxes(bool on) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_checkBoxes = on;
}

void XHtmlTreeModel::SetSmartCheck(bool on) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_smartCheck = on;
}

void XHtmlTreeModel::SetImages(bool on) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_images = on;
}

void XHtmlTreeModel::DeleteAllItems() {
  std::lock_guard<std::mutex> lock(m_mutex);
  // The pending lists are cleared too, so the next batch names no freed item. Clearing m_items
  // frees every item and leaves all earlier HTREEITEM values dangling.
  m_pendingInserts.clear();
  m_pendingChecks.clear();
  m_pendingExpansions.clear();
  m_childIndex.clear();
  m_items.clear();
  m_firstRoot = m_lastRoot = nullptr;
  m_selected = m_dropTarget = nullptr;
}

HTREEITEM XHtmlTreeModel::InsertItem(const WString& text, int image, int selectedImage,
                                     HTREEITEM parent, HTREEITEM insertAfter) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (parent == TVI_ROOT) parent = nullptr;
  auto owned = std::make_unique<XHtmlTreeItem>();
  HTREEITEM item = owned.get();
  item->text = text;
  // With images off, an item stores -1 for both images whatever the caller passes.
  item->image = m_images ? image : -1;
  item->selectedImage = m_images ? selectedImage : -1;
  LinkItem(item, parent, insertAfter);
  IndexChild(item);
  // The item lives in a unique_ptr, so the pointer handed out stays the same when the vector
  // grows.
  m_items.push_back(std::move(owned));
  m_pendingInserts.push_back(item);
  NoteCheckChanged(item);
  // Under smart check the parents are derived again. LinkItem counted the item only in childCount,
  // so a parent whose 2 children were checked becomes Partial at 2 of 3.
  if (m_smartCheck) UpdateAncestors(item);
  return item;
}

void XHtmlTreeModel::LinkItem(HTREEITEM item, HTREEITEM parent, HTREEITEM insertAfter) {
  item->parent = parent;
  HTREEITEM& first = parent != nullptr ? parent->firstChild : m_firstRoot;
  HTREEITEM& last = parent != nullptr ? parent->lastChild : m_lastRoot;
  if (insertAfter == TVI_FIRST) {
    item->insertAfter = TVI_FIRST;
    item->next = first;
    first = item;
    if (last == nullptr) last = item;
  } else if (insertAfter != nullptr && !IsInsertPosition(insertAfter) &&
             insertAfter->parent == parent && insertAfter != last) {
    // Only a real item under the same parent that is not the last child places the item in the
    // middle. The sibling is kept so the window inserts after that sibling's id.
    item->insertAfter = insertAfter;
    item->next = insertAfter->next;
    insertAfter->next = item;
  } else {
    // Everything else appends: null, an item of another parent, or the current last child. It is
    // recorded as TVI_LAST so the window appends too.
    item->insertAfter = TVI_LAST;
    if (last != nullptr) last->next = item;
    last = item;
    if (first == nullptr) first = item;
  }
  if (parent != nullptr) ++parent->childCount;
}

// Keeps the index naming the first child with each text. An item added at the end never comes
// first; one placed earlier does when it lies before the child the index names.
void XHtmlTreeModel::IndexChild(HTREEITEM item) {
  // try_emplace adds an entry only when parent and text have none yet; otherwise entry names the
  // child that is first at present.
  const auto [entry, added] = m_childIndex.try_emplace(ChildKey(item->parent, item->text), item);
  if (added || item->insertAfter == TVI_LAST) return;
  HTREEITEM sibling = item->parent != nullptr ? item->parent->firstChild : m_firstRoot;
  // Meeting the new item before the indexed one means the new item now comes first. Example: with
  // children "a" and "b" and "b" indexed, a new "b" inserted after "a" is met first and takes the
  // index.
  for (; sibling != nullptr; sibling = sibling->next) {
    if (sibling == item) {
      m_childIndex.erase(entry);
      m_childIndex.emplace(ChildKey(item->parent, item->text), item);
      return;
    }
    if (sibling == entry->second) return;
  }
}

std::size_t XHtmlTreeModel::ChildKeyHash::operator()(const ChildKey& key) const {
  // Combines the text's hash with the parent pointer's hash, multiplied before the xor, so both
  // parts of the key count.
  return std::hash<std::u16string_view>()(key.second) ^
         (std::hash<const void*>()(key.first) * 0x9E3779B97F4A7C15ull);
}

HTREEITEM XHtmlTreeModel::FindChildItem(HTREEITEM parent, std::u16string_view text) const {
  if (parent == TVI_ROOT) parent = nullptr;
  std::lock_guard<std::mutex> lock(m_mutex);
  const auto found = m_childIndex.find(ChildKey(parent, text));
  return found != m_childIndex.end() ? found->second : nullptr;
}

void XHtmlTreeModel::SetItemData(HTREEITEM item, std::uint32_t data) {
  if (item == nullptr) return;
  std::lock_guard<std::mutex> lock(m_mutex);
  item->data = data;
}

std::uint32_t XHtmlTreeModel::GetItemData(HTREEITEM item) const {
  if (item == nullptr) return 0;
  std::lock_guard<std::mutex> lock(m_mutex);
  return item->data;
}

int XHtmlTreeModel::GetItemImage(HTREEITEM item) const {
  if (item == nullptr) return -1;
  std::lock_guard<std::mutex> lock(m_mutex);
  return item->image;
}

void XHtmlTreeModel::SetCheck(HTREEITEM item, bool checked) {
  if (item == nullptr) return;
  std::lock_guard<std::mutex> lock(m_mutex);
  ApplyCheck(item, checked ? TreeCheck::Checked : TreeCheck::Unchecked);
}

void XHtmlTreeModel::ToggleCheck(HTREEITEM item) {
  if (item == nullptr) return;
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!m_checkBoxes) return;
  // A Partial item is not Checked, so a toggle checks it fully.
  ApplyCheck(item, item->check == TreeCheck::Checked ? TreeCheck::Unchecked : TreeCheck::Checked);
}

TreeCheck XHtmlTreeModel::GetCheckState(HTREEITEM item) const {
  if (item == nullptr) return TreeCheck::Unchecked;
  std::lock_guard<std::mutex> lock(m_mutex);
  return item->check;
}

void XHtmlTreeModel::SetState(HTREEITEM item, TreeCheck state) {
  // The old state is taken out of the parent's counters before the new one is added. A change from
  // Checked to Partial thus moves one count from checkedChildren to partialChildren.
  CountChild(item->parent, item->check, -1);
  item->check = state;
  CountChild(item->parent, state, +1);
  NoteCheckChanged(item);
}

void XHtmlTreeModel::ApplyCheck(HTREEITEM item, TreeCheck state) {
  // Without smart check only this item changes; its parents and children keep their states.
  if (!m_smartCheck) {
    SetState(item, state);
    return;
  }
  ApplyCheckDown(item, state);
  UpdateAncestors(item);
}

void XHtmlTreeModel::ApplyCheckDown(HTREEITEM item, TreeCheck state) {
  SetState(item, state);
  for (HTREEITEM child = item->firstChild; child != nullptr; child = child->next) {
    ApplyCheckDown(child, state);
  }
}

// A parent with children shows checked when all are, unchecked when none is, else partly.
void XHtmlTreeModel::UpdateAncestors(HTREEITEM item) {
  for (HTREEITEM parent = item->parent; parent != nullptr; parent = parent->parent) {
    const TreeCheck derived = StateFromChildren(parent);
    // Stops at the first parent that keeps its state: the counters of that parent's own parent did
    // not move, so nothing above can change.
    if (derived == parent->check) return;
    SetState(parent, derived);
  }
}

void XHtmlTreeModel::NoteCheckChanged(HTREEITEM item) {
  // checkPending keeps each item in the list only once. TakeChanges reads the state at that
  // moment, so several changes in one batch reach the window as the latest state. With check boxes
  // off nothing is queued.
  if (!m_checkBoxes || item->checkPending) return;
  item->checkPending = true;
  m_pendingChecks.push_back(item);
}

void XHtmlTreeModel::NoteExpansionChanged(HTREEITEM item) {
  if (item->expansionPending) return;
  item->expansionPending = true;
  m_pendingExpansions.push_back(item);
}

bool XHtmlTreeModel::Expand(HTREEITEM item, UINT code) {
  if (item == nullptr) return false;
  std::lock_guard<std::mutex> lock(m_mutex);
  bool expanded = item->expanded;
  switch (code) {
    case TVE_EXPAND:
      // Expanding needs a child, so an empty item stays closed; TVE_TOGGLE likewise opens only an
      // item with children.
      expanded = expanded || item->firstChild != nullptr;
      break;
    case TVE_COLLAPSE:
      expanded = false;
      break;
    case TVE_TOGGLE:
      expanded = !expanded && item->firstChild != nullptr;
      break;
    default:
      return false;
  }
  // False when nothing changed, so the caller skips the window update.
  if (expanded == item->expanded) return false;
  item->expanded = expanded;
  NoteExpansionChanged(item);
  return true;
}

void XHtmlTreeModel::SetShownExpansion(HTREEITEM item, bool expanded) {
  if (item == nullptr) return;
  std::lock_guard<std::mutex> lock(m_mutex);
  // Records what the window already shows and queues nothing, so the window is not told to repeat
  // the user's own action.
  item->expanded = expanded;
}

bool XHtmlTreeModel::IsExpanded(HTREEITEM item) const {
  if (item == nullptr) return false;
  std::lock_guard<std::mutex> lock(m_mutex);
  return item->expanded;
}

WString XHtmlTreeModel::GetItemText(HTREEITEM item) const {
  if (item == nullptr) return WString();
  std::lock_guard<std::mutex> lock(m_mutex);
  return item->text;
}

HTREEITEM XHtmlTreeModel::GetRootItem() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_firstRoot;
}

HTREEITEM XHtmlTreeModel::GetChildItem(HTREEITEM item) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (item == nullptr || item == TVI_ROOT) return m_firstRoot;
  return item->firstChild;
}

HTREEITEM XHtmlTreeModel::GetNextSiblingItem(HTREEITEM item) const {
  if (item == nullptr) return nullptr;
  std::lock_guard<std::mutex> lock(m_mutex);
  return item->next;
}

HTREEITEM XHtmlTreeModel::GetParentItem(HTREEITEM item) const {
  if (item == nullptr) return nullptr;
  std::lock_guard<std::mutex> lock(m_mutex);
  return item->parent;
}

UINT XHtmlTreeModel::GetCount() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  // Counts every item at every level, not only the top level.
  return static_cast<UINT>(m_items.size());
}

void XHtmlTreeModel::SetSelectedItem(HTREEITEM item) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_selected = item;
}

HTREEITEM XHtmlTreeModel::GetSelectedItem() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_selected;
}

void XHtmlTreeModel::SetDropTarget(HTREEITEM item) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_dropTarget = item;
}

HTREEITEM XHtmlTreeModel::GetDropTarget() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_dropTarget;
}

XHtmlTreeChanges XHtmlTreeModel::TakeChanges() {
  XHtmlTreeChanges changes;
  std::lock_guard<std::mutex> lock(m_mutex);
  // swap hands the inserts over in the order they were made and leaves the pending list empty.
  changes.inserts.swap(m_pendingInserts);
  changes.checks.reserve(m_pendingChecks.size());
  for (HTREEITEM item : m_pendingChecks) {
    // Clearing the flag lets a later change queue the item again for the next batch.
    item->checkPending = false;
    changes.checks.emplace_back(item, item->check);
  }
  m_pendingChecks.clear();
  changes.expansions.reserve(m_pendingExpansions.size());
  for (HTREEITEM item : m_pendingExpansions) {
    item->expansionPending = false;
    changes.expansions.emplace_back(item, item->expanded);
  }
  m_pendingExpansions.clear();
  return changes;
}
