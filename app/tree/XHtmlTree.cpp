#include "app/tree/XHtmlTree.h"

#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/renderer.h>
#include <wx/thread.h>
#include <wx/timer.h>

#include "archive/OlmMessages.h"
#include "platform/ui/ToolTips.h"
#include "platform/ui/WxString.h"

// One item of the tree. Children are kept as a linked list so that walking them needs no
// copying; the check counters let smart check update a parent in constant time however many
// children it has.
struct XHtmlTreeItem {
  WString text;
  std::uint32_t data = 0;
  int image = -1;  // as shown: -1 when the tree shows no images
  int selectedImage = -1;
  XHtmlTreeItem* parent = nullptr;
  XHtmlTreeItem* firstChild = nullptr;
  XHtmlTreeItem* lastChild = nullptr;
  XHtmlTreeItem* next = nullptr;
  // Where the item went in: TVI_FIRST, TVI_LAST or the sibling it follows.
  XHtmlTreeItem* insertAfter = nullptr;
  TreeCheck check = TreeCheck::Unchecked;
  int childCount = 0;
  int checkedChildren = 0;
  int partialChildren = 0;
  bool expanded = false;
  bool checkPending = false;
  bool expansionPending = false;
  wxTreeItemId id;  // invalid until the window has taken the item
};

namespace {

// Indexes of the check-box images in the state image list.
constexpr int kStateUnchecked = 0;
constexpr int kStateChecked = 1;
constexpr int kStatePartial = 2;
constexpr int kCheckBoxSize = 16;
// How often the window takes the changes a worker made (milliseconds).
constexpr int kRefreshIntervalMs = 100;
// How long the pointer rests on an item before its tooltip shows (milliseconds): a tooltip that
// came at once would cover the rows below while the pointer moves down the tree.
constexpr int kToolTipDelayMs = 500;

// Links a window item back to its model item.
class ItemLink : public wxTreeItemData {
 public:
  explicit ItemLink(HTREEITEM item) : m_item(item) {}
  HTREEITEM m_item;
};

wxBitmap DrawCheckBox(wxWindow* window, int flags) {
  wxBitmap bitmap(kCheckBoxSize, kCheckBoxSize);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  wxRendererNative::Get().DrawCheckBox(window, dc, wxRect(1, 1, 14, 14), flags);
  dc.SelectObject(wxNullBitmap);
  wxImage image = bitmap.ConvertToImage();
  image.SetMaskColour(255, 255, 255);
  return wxBitmap(image);
}

UINT ToTvhtFlags(int wxFlags) {
  static constexpr std::pair<int, UINT> kMap[] = {
      {wxTREE_HITTEST_NOWHERE, TVHT_NOWHERE},
      {wxTREE_HITTEST_ONITEMICON, TVHT_ONITEMICON},
      {wxTREE_HITTEST_ONITEMLABEL, TVHT_ONITEMLABEL},
      {wxTREE_HITTEST_ONITEMINDENT, TVHT_ONITEMINDENT},
      {wxTREE_HITTEST_ONITEMBUTTON, TVHT_ONITEMBUTTON},
      {wxTREE_HITTEST_ONITEMRIGHT, TVHT_ONITEMRIGHT},
      {wxTREE_HITTEST_ONITEMSTATEICON, TVHT_ONITEMSTATEICON},
      {wxTREE_HITTEST_ABOVE, TVHT_ABOVE},
      {wxTREE_HITTEST_BELOW, TVHT_BELOW},
      {wxTREE_HITTEST_TORIGHT, TVHT_TORIGHT},
      {wxTREE_HITTEST_TOLEFT, TVHT_TOLEFT},
  };
  UINT flags = 0;
  for (const auto& [wxFlag, tvht] : kMap) {
    if (wxFlags & wxFlag) flags |= tvht;
  }
  return flags;
}

bool IsInsertPosition(HTREEITEM item) {
  return item == TVI_FIRST || item == TVI_LAST;
}

// Moves a child's contribution to its parent's check counters.
void CountChild(XHtmlTreeItem* parent, TreeCheck state, int delta) {
  if (parent == nullptr) return;
  if (state == TreeCheck::Checked) parent->checkedChildren += delta;
  if (state == TreeCheck::Partial) parent->partialChildren += delta;
}

TreeCheck StateFromChildren(const XHtmlTreeItem* item) {
  if (item->childCount == 0) return item->check;
  if (item->checkedChildren == item->childCount) return TreeCheck::Checked;
  if (item->checkedChildren == 0 && item->partialChildren == 0) return TreeCheck::Unchecked;
  return TreeCheck::Partial;
}

}  // namespace

// The tree window. The generic tree control does the drawing, keyboard and expanding; the two
// mouse-button handlers and the check boxes are the widget's own.
class CXHtmlTree::Window : public wxTreeCtrl {
 public:
  Window(CXHtmlTree* owner, wxWindow* parent, wxWindowID id)
      : wxTreeCtrl(
            parent, id, wxDefaultPosition, wxDefaultSize,
            wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE | wxBORDER_NONE),
        m_owner(owner),
        m_refreshTimer(this),
        m_toolTipTimer(this) {
    Bind(
        wxEVT_TIMER,
        [this](wxTimerEvent&) {
          if (m_owner != nullptr) m_owner->ShowPendingChanges();
        },
        m_refreshTimer.GetId());
    m_refreshTimer.Start(kRefreshIntervalMs);
    Bind(wxEVT_TIMER, &Window::OnToolTipTimer, this, m_toolTipTimer.GetId());
    Bind(wxEVT_MOTION, &Window::OnMotion, this);
    Bind(wxEVT_LEAVE_WINDOW, &Window::OnLeave, this);
    Bind(wxEVT_LEFT_DOWN, &Window::OnLeftDown, this);
    Bind(wxEVT_RIGHT_DOWN, &Window::OnRightDown, this);
    Bind(wxEVT_TREE_KEY_DOWN, &Window::OnTreeKey, this);
    Bind(wxEVT_TREE_SEL_CHANGED, &Window::OnSelChanged, this);
    Bind(wxEVT_TREE_ITEM_GETTOOLTIP, &Window::OnToolTip, this);
    Bind(wxEVT_TREE_ITEM_EXPANDED, &Window::OnExpanded, this);
    Bind(wxEVT_TREE_ITEM_COLLAPSED, &Window::OnExpanded, this);
  }

  ~Window() override {
    m_refreshTimer.Stop();
    m_toolTipTimer.Stop();
  }

  // Drops the tooltip and the item it belongs to (before the items go).
  void ForgetToolTip() {
    m_toolTipItem.Unset();
    m_toolTipShown = false;
    m_toolTipTimer.Stop();
    UnsetToolTip();
  }

  CXHtmlTree* m_owner;
  // True while the window takes the model's expansion changes.
  bool m_followingModel = false;

 private:
  void OnLeftDown(wxMouseEvent& event) {
    if (m_owner != nullptr) m_owner->OnLButtonDown(event);
  }
  void OnRightDown(wxMouseEvent& event) {
    if (m_owner != nullptr) m_owner->OnRButtonDown(event);
  }
  void OnTreeKey(wxTreeEvent& event) {
    if (m_owner != nullptr) m_owner->OnKeyDown(event);
  }
  void OnSelChanged(wxTreeEvent& event) {
    if (m_owner == nullptr) return;
    std::lock_guard<std::recursive_mutex> lock(m_owner->m_mutex);
    m_owner->m_selected = m_owner->ItemOf(event.GetItem());
  }
  // The item under the pointer shows its text as a tooltip once the pointer has rested on it.
  // The control asks at every move over an item and would show the tooltip at once (and keep it
  // over the empty rows below): it is told the text only while the tooltip is already shown.
  void OnToolTip(wxTreeEvent& event) {
    if (m_toolTipShown && event.GetItem() == m_toolTipItem) {
      event.SetToolTip(GetItemText(m_toolTipItem));
    } else {
      event.Veto();
    }
  }
  void OnMotion(wxMouseEvent& event) {
    event.Skip();
    int flags = 0;
    wxTreeItemId item = HitTest(event.GetPosition(), flags);
    if ((flags & (wxTREE_HITTEST_ONITEMLABEL | wxTREE_HITTEST_ONITEMICON)) == 0) item.Unset();
    if (item == m_toolTipItem) return;
    m_toolTipItem = item;
    m_toolTipShown = false;
    UnsetToolTip();
    m_toolTipTimer.Stop();
    if (item.IsOk() && m_owner != nullptr && m_owner->m_toolTips) {
      m_toolTipTimer.StartOnce(kToolTipDelayMs);
    }
  }
  void OnLeave(wxMouseEvent& event) {
    event.Skip();
    ForgetToolTip();
  }
  void OnToolTipTimer(wxTimerEvent&) {
    if (!m_toolTipItem.IsOk()) return;
    m_toolTipShown = true;
    SetToolTip(GetItemText(m_toolTipItem));
    ShowToolTipNow(this);
  }
  // The user opened or closed an item. The window's own following of the model reports here
  // too, and must not put back a state the model has moved on from meanwhile.
  void OnExpanded(wxTreeEvent& event) {
    if (m_owner == nullptr || m_followingModel) return;
    std::lock_guard<std::recursive_mutex> lock(m_owner->m_mutex);
    if (HTREEITEM item = m_owner->ItemOf(event.GetItem())) item->expanded = IsExpanded(item->id);
  }

  wxTimer m_refreshTimer;
  wxTimer m_toolTipTimer;
  wxTreeItemId m_toolTipItem;  // the item whose tooltip shows or is due
  bool m_toolTipShown = false;
};

CXHtmlTree::CXHtmlTree() = default;

CXHtmlTree::~CXHtmlTree() {
  if (m_window != nullptr) m_window->m_owner = nullptr;
}

bool CXHtmlTree::Create(wxWindow* parent, wxWindowID id) {
  m_window = new Window(this, parent, id);
  m_hiddenRoot = m_window->AddRoot(wxString());
  return true;
}

wxWindow* CXHtmlTree::GetWindow() const {
  return m_window;
}

void CXHtmlTree::Initialize(bool checkBoxes, bool toolTips) {
  RunOnUiThread([&] {
    m_checkBoxes = checkBoxes;
    m_toolTips = toolTips;
    m_smartCheck = false;
    m_images = false;
    m_readOnly = false;
    if (!checkBoxes) return;
    auto* states = new wxImageList(kCheckBoxSize, kCheckBoxSize, true);
    states->Add(DrawCheckBox(m_window, 0));
    states->Add(DrawCheckBox(m_window, wxCONTROL_CHECKED));
    states->Add(DrawCheckBox(m_window, wxCONTROL_UNDETERMINED));
    m_window->AssignStateImageList(states);
  });
}

void CXHtmlTree::SetSmartCheckBoxes(bool on) {
  m_smartCheck = on;
}
void CXHtmlTree::SetImages(bool on) {
  m_images = on;
}
void CXHtmlTree::SetReadOnly(bool on) {
  m_readOnly = on;
}

void CXHtmlTree::SetImageList(wxImageList* images) {
  RunOnUiThread([&] { m_window->AssignImageList(images); });
}

void CXHtmlTree::DeleteAllItems() {
  RunOnUiThread([&] {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_pendingInserts.clear();
    m_pendingChecks.clear();
    m_pendingExpansions.clear();
    m_window->ForgetToolTip();
    m_window->DeleteChildren(m_hiddenRoot);
    m_childIndex.clear();
    m_items.clear();
    m_firstRoot = m_lastRoot = nullptr;
    m_selected = m_dropTarget = nullptr;
  });
}

HTREEITEM CXHtmlTree::InsertItem(const WString& text, int image, int selectedImage,
                                 HTREEITEM parent, HTREEITEM insertAfter) {
  HTREEITEM item = nullptr;
  {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (parent == TVI_ROOT) parent = nullptr;
    auto owned = std::make_unique<XHtmlTreeItem>();
    item = owned.get();
    item->text = text;
    item->image = m_images ? image : -1;
    item->selectedImage = m_images ? selectedImage : -1;
    LinkItem(item, parent, insertAfter);
    IndexChild(item);
    m_items.push_back(std::move(owned));
    m_pendingInserts.push_back(item);
    NoteCheckChanged(item);
    if (m_smartCheck) UpdateAncestors(item);
  }
  ShowPendingChangesIfOnUiThread();
  return item;
}

void CXHtmlTree::LinkItem(HTREEITEM item, HTREEITEM parent, HTREEITEM insertAfter) {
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
    item->insertAfter = insertAfter;
    item->next = insertAfter->next;
    insertAfter->next = item;
  } else {
    item->insertAfter = TVI_LAST;
    if (last != nullptr) last->next = item;
    last = item;
    if (first == nullptr) first = item;
  }
  if (parent != nullptr) ++parent->childCount;
}

// Keeps the index naming the first child with each text. An item added at the end never comes
// first; one placed earlier does when it lies before the child the index names.
void CXHtmlTree::IndexChild(HTREEITEM item) {
  const auto [entry, added] = m_childIndex.try_emplace(ChildKey(item->parent, item->text), item);
  if (added || item->insertAfter == TVI_LAST) return;
  HTREEITEM sibling = item->parent != nullptr ? item->parent->firstChild : m_firstRoot;
  for (; sibling != nullptr; sibling = sibling->next) {
    if (sibling == item) {
      m_childIndex.erase(entry);
      m_childIndex.emplace(ChildKey(item->parent, item->text), item);
      return;
    }
    if (sibling == entry->second) return;
  }
}

std::size_t CXHtmlTree::ChildKeyHash::operator()(const ChildKey& key) const {
  return std::hash<std::u16string_view>()(key.second) ^
         (std::hash<const void*>()(key.first) * 0x9E3779B97F4A7C15ull);
}

HTREEITEM CXHtmlTree::FindChildItem(HTREEITEM parent, std::u16string_view text) const {
  if (parent == TVI_ROOT) parent = nullptr;
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  const auto found = m_childIndex.find(ChildKey(parent, text));
  return found != m_childIndex.end() ? found->second : nullptr;
}

void CXHtmlTree::SetItemData(HTREEITEM item, std::uint32_t data) {
  if (item == nullptr) return;
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  item->data = data;
}

int CXHtmlTree::GetItemImage(HTREEITEM item) const {
  if (item == nullptr) return -1;
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  return item->image;
}

std::uint32_t CXHtmlTree::GetItemData(HTREEITEM item) const {
  if (item == nullptr) return 0;
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  return item->data;
}

void CXHtmlTree::SetCheck(HTREEITEM item, bool checked) {
  if (item == nullptr) return;
  {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    ApplyCheck(item, checked ? TreeCheck::Checked : TreeCheck::Unchecked);
  }
  ShowPendingChangesIfOnUiThread();
}

TreeCheck CXHtmlTree::GetCheckState(HTREEITEM item) const {
  if (item == nullptr) return TreeCheck::Unchecked;
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  return item->check;
}

void CXHtmlTree::SetState(HTREEITEM item, TreeCheck state) {
  CountChild(item->parent, item->check, -1);
  item->check = state;
  CountChild(item->parent, state, +1);
  NoteCheckChanged(item);
}

void CXHtmlTree::ApplyCheck(HTREEITEM item, TreeCheck state) {
  if (!m_smartCheck) {
    SetState(item, state);
    return;
  }
  ApplyCheckDown(item, state);
  UpdateAncestors(item);
}

void CXHtmlTree::ApplyCheckDown(HTREEITEM item, TreeCheck state) {
  SetState(item, state);
  for (HTREEITEM child = item->firstChild; child != nullptr; child = child->next) {
    ApplyCheckDown(child, state);
  }
}

// A parent with children shows checked when all are, unchecked when none is, else partly.
void CXHtmlTree::UpdateAncestors(HTREEITEM item) {
  for (HTREEITEM parent = item->parent; parent != nullptr; parent = parent->parent) {
    const TreeCheck derived = StateFromChildren(parent);
    if (derived == parent->check) return;
    SetState(parent, derived);
  }
}

void CXHtmlTree::NoteCheckChanged(HTREEITEM item) {
  if (!m_checkBoxes || item->checkPending) return;
  item->checkPending = true;
  m_pendingChecks.push_back(item);
}

void CXHtmlTree::NoteExpansionChanged(HTREEITEM item) {
  if (item->expansionPending) return;
  item->expansionPending = true;
  m_pendingExpansions.push_back(item);
}

int CXHtmlTree::StateImageFor(TreeCheck state) const {
  switch (state) {
    case TreeCheck::Checked:
      return kStateChecked;
    case TreeCheck::Partial:
      return kStatePartial;
    default:
      return kStateUnchecked;
  }
}

void CXHtmlTree::ToggleCheck(HTREEITEM item) {
  if (item == nullptr || !m_checkBoxes || m_readOnly) return;
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  ApplyCheck(item, item->check == TreeCheck::Checked ? TreeCheck::Unchecked : TreeCheck::Checked);
  ShowPendingChanges();
}

// An item opens only when it has children, as in the window; the window follows in its batch.
void CXHtmlTree::Expand(HTREEITEM item, UINT code) {
  if (item == nullptr) return;
  {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    bool expanded = item->expanded;
    switch (code) {
      case TVE_EXPAND:
        expanded = expanded || item->firstChild != nullptr;
        break;
      case TVE_COLLAPSE:
        expanded = false;
        break;
      case TVE_TOGGLE:
        expanded = !expanded && item->firstChild != nullptr;
        break;
      default:
        return;
    }
    if (expanded == item->expanded) return;
    item->expanded = expanded;
    NoteExpansionChanged(item);
  }
  ShowPendingChangesIfOnUiThread();
}

bool CXHtmlTree::IsExpanded(HTREEITEM item) const {
  if (item == nullptr) return false;
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  return item->expanded;
}

WString CXHtmlTree::GetItemText(HTREEITEM item) const {
  if (item == nullptr) return WString();
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  return item->text;
}

HTREEITEM CXHtmlTree::GetRootItem() const {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  return m_firstRoot;
}

HTREEITEM CXHtmlTree::GetChildItem(HTREEITEM item) const {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  if (item == nullptr || item == TVI_ROOT) return m_firstRoot;
  return item->firstChild;
}

HTREEITEM CXHtmlTree::GetNextSiblingItem(HTREEITEM item) const {
  if (item == nullptr) return nullptr;
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  return item->next;
}

HTREEITEM CXHtmlTree::GetParentItem(HTREEITEM item) const {
  if (item == nullptr) return nullptr;
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  return item->parent;
}

UINT CXHtmlTree::GetCount() const {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  return static_cast<UINT>(m_items.size());
}

void CXHtmlTree::SelectItem(HTREEITEM item) {
  if (item == nullptr) return;
  RunOnUiThread([&] {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    ShowPendingChanges();
    m_window->SelectItem(item->id);
    m_selected = item;
  });
}

HTREEITEM CXHtmlTree::GetSelectedItem() const {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  return m_selected;
}

// The drop target is remembered only: the generic tree would draw it as a second selection.
void CXHtmlTree::SelectDropTarget(HTREEITEM item) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  m_dropTarget = item;
}

void CXHtmlTree::SetItemState(HTREEITEM item, UINT state, UINT mask) {
  if (item == nullptr || (mask & TVIS_SELECTED) == 0) return;
  RunOnUiThread([&] {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    ShowPendingChanges();
    m_window->SelectItem(item->id, (state & TVIS_SELECTED) != 0);
  });
}

UINT CXHtmlTree::GetItemState(HTREEITEM item, UINT mask) {
  if (item == nullptr) return 0;
  UINT state = 0;
  RunOnUiThread([&] {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    ShowPendingChanges();
    if (m_window->IsSelected(item->id)) state |= TVIS_SELECTED;
    if (item == m_dropTarget) state |= TVIS_DROPHILITED;
  });
  return state & mask;
}

void CXHtmlTree::InvalidateRect(bool erase) {
  RunOnUiThread([&] {
    ShowPendingChanges();
    m_window->Refresh(erase);
  });
}

HTREEITEM CXHtmlTree::HitTest(const wxPoint& point, UINT* flags) {
  ShowPendingChanges();
  int wxFlags = 0;
  const wxTreeItemId id = m_window->HitTest(point, wxFlags);
  if (flags != nullptr) *flags = ToTvhtFlags(wxFlags);
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  return ItemOf(id);
}

wxRect CXHtmlTree::GetLabelRect(HTREEITEM item) {
  ShowPendingChanges();
  wxRect rect;
  if (item != nullptr) m_window->GetBoundingRect(item->id, rect, true);
  return rect;
}

void CXHtmlTree::ShowPendingChangesIfOnUiThread() {
  if (wxThread::IsMain()) ShowPendingChanges();
}

// New items first, in the order they were made, then check images and expansion: an item
// opens in the window only once its children are there. The window work runs outside the lock,
// so a worker goes on filling the model meanwhile: what the window reads of an item (its text,
// images, place and window id) does not change once the item is made, and only this thread
// deletes items.
void CXHtmlTree::ShowPendingChanges() {
  std::vector<HTREEITEM> inserts;
  std::vector<std::pair<HTREEITEM, TreeCheck>> checks;
  std::vector<std::pair<HTREEITEM, bool>> expansions;
  {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    inserts.swap(m_pendingInserts);
    checks.reserve(m_pendingChecks.size());
    for (HTREEITEM item : m_pendingChecks) {
      item->checkPending = false;
      checks.emplace_back(item, item->check);
    }
    m_pendingChecks.clear();
    expansions.reserve(m_pendingExpansions.size());
    for (HTREEITEM item : m_pendingExpansions) {
      item->expansionPending = false;
      expansions.emplace_back(item, item->expanded);
    }
    m_pendingExpansions.clear();
  }
  if (inserts.empty() && checks.empty() && expansions.empty()) return;
  const bool batch = inserts.size() > 1;
  if (batch) m_window->Freeze();
  for (HTREEITEM item : inserts) ShowItem(item);
  for (const auto& [item, check] : checks) {
    m_window->SetItemState(item->id, StateImageFor(check));
  }
  m_window->m_followingModel = true;
  for (const auto& [item, expanded] : expansions) {
    if (expanded == m_window->IsExpanded(item->id)) continue;
    if (expanded) {
      m_window->Expand(item->id);
    } else {
      m_window->Collapse(item->id);
    }
  }
  m_window->m_followingModel = false;
  if (batch) m_window->Thaw();
}

void CXHtmlTree::ShowItem(HTREEITEM item) {
  const wxTreeItemId parentId = item->parent != nullptr ? item->parent->id : m_hiddenRoot;
  auto* link = new ItemLink(item);
  if (item->insertAfter == TVI_FIRST) {
    item->id = m_window->InsertItem(parentId, std::size_t{0}, ToWx(item->text), item->image,
                                    item->selectedImage, link);
  } else if (item->insertAfter == TVI_LAST) {
    item->id =
        m_window->AppendItem(parentId, ToWx(item->text), item->image, item->selectedImage, link);
  } else {
    item->id = m_window->InsertItem(parentId, item->insertAfter->id, ToWx(item->text), item->image,
                                    item->selectedImage, link);
  }
}

HTREEITEM CXHtmlTree::ItemOf(const wxTreeItemId& id) const {
  if (!id.IsOk() || id == m_hiddenRoot) return nullptr;
  auto* link = static_cast<ItemLink*>(m_window->GetItemData(id));
  return link != nullptr ? link->m_item : nullptr;
}

void CXHtmlTree::SelectHit(HTREEITEM hit) {
  if (hit == nullptr) return;
  SelectItem(hit);
  SelectDropTarget(hit);
  SetItemState(hit, TVIS_SELECTED, TVIS_SELECTED);
}

// The tree control's own handling of a press: focus, then its mouse handling, once. That
// handling asks for the event to travel on, which would hand the press to it a second time.
void CXHtmlTree::ProcessStandard(wxMouseEvent& event) {
  ShowPendingChanges();
  m_window->SetFocus();
  m_window->OnMouse(event);
  event.Skip(false);
}

// A left press: select what is under the pointer; a press on a label asks the frame to list
// that folder, and waits until the frame has handled it.
void CXHtmlTree::OnLButtonDown(wxMouseEvent& event) {
  UINT flags = 0;
  const HTREEITEM hit = HitTest(event.GetPosition(), &flags);
  if (HTREEITEM selected = GetSelectedItem()) SetItemState(selected, 0, TVIS_SELECTED);
  ProcessStandard(event);
  if (hit != nullptr && (flags & TVHT_ONITEMSTATEICON) != 0) ToggleCheck(hit);
  SelectHit(hit);
  if (hit != nullptr && flags == TVHT_ONITEMLABEL) {
    SendMessage(m_hWndClickTarget, WM_TREE_ITEM_CLICKED, flags, reinterpret_cast<LPARAM>(hit));
  }
}

// A right press selects the item under the pointer and tells the main window; no menu.
void CXHtmlTree::OnRButtonDown(wxMouseEvent& event) {
  const HTREEITEM root = GetRootItem();
  if (root == nullptr) return;
  if (GetItemState(root, TVIS_SELECTED) != 0) SetItemState(root, 0, TVIS_SELECTED);
  UINT flags = 0;
  const HTREEITEM hit = HitTest(event.GetPosition(), &flags);
  ProcessStandard(event);
  SelectHit(hit);
  SendMessage(m_hWndMainWindow, WM_TREE_ITEM_RCLICKED, flags, reinterpret_cast<LPARAM>(hit));
}

// The space bar toggles the selected item's check box.
void CXHtmlTree::OnKeyDown(wxTreeEvent& event) {
  if (event.GetKeyCode() != WXK_SPACE) {
    event.Skip();
    return;
  }
  ToggleCheck(GetSelectedItem());
}
