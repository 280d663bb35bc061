#include "app/tree/XHtmlTree.h"

#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/renderer.h>
#include <wx/thread.h>
#include <wx/timer.h>

#include "archive/OlmMessages.h"
#include "platform/ui/ToolTips.h"
#include "platform/ui/WxString.h"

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

int StateImageFor(TreeCheck state) {
  switch (state) {
    case TreeCheck::Checked:
      return kStateChecked;
    case TreeCheck::Partial:
      return kStatePartial;
    default:
      return kStateUnchecked;
  }
}

// The window's id of an item the window has taken.
wxTreeItemId ShownId(HTREEITEM item) {
  return wxTreeItemId(item->shownId);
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
    if (m_owner != nullptr) m_owner->m_model.SetSelectedItem(m_owner->ItemOf(event.GetItem()));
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
    if (HTREEITEM item = m_owner->ItemOf(event.GetItem())) {
      m_owner->m_model.SetShownExpansion(item, IsExpanded(event.GetItem()));
    }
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
    m_model.SetCheckBoxes(checkBoxes);
    m_toolTips = toolTips;
    m_model.SetSmartCheck(false);
    m_model.SetImages(false);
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
  m_model.SetSmartCheck(on);
}
void CXHtmlTree::SetImages(bool on) {
  m_model.SetImages(on);
}
void CXHtmlTree::SetReadOnly(bool on) {
  m_readOnly = on;
}

void CXHtmlTree::SetImageList(wxImageList* images) {
  RunOnUiThread([&] { m_window->AssignImageList(images); });
}

// The window's items go first: they link back to the model's.
void CXHtmlTree::DeleteAllItems() {
  RunOnUiThread([&] {
    m_window->ForgetToolTip();
    m_window->DeleteChildren(m_hiddenRoot);
    m_model.DeleteAllItems();
  });
}

HTREEITEM CXHtmlTree::InsertItem(const WString& text, int image, int selectedImage,
                                 HTREEITEM parent, HTREEITEM insertAfter) {
  HTREEITEM item = m_model.InsertItem(text, image, selectedImage, parent, insertAfter);
  ShowPendingChangesIfOnUiThread();
  return item;
}

void CXHtmlTree::SetCheck(HTREEITEM item, bool checked) {
  if (item == nullptr) return;
  m_model.SetCheck(item, checked);
  ShowPendingChangesIfOnUiThread();
}

void CXHtmlTree::ToggleCheck(HTREEITEM item) {
  if (item == nullptr || m_readOnly) return;
  m_model.ToggleCheck(item);
  ShowPendingChanges();
}

// The window follows in its batch.
void CXHtmlTree::Expand(HTREEITEM item, UINT code) {
  if (m_model.Expand(item, code)) ShowPendingChangesIfOnUiThread();
}

void CXHtmlTree::SelectItem(HTREEITEM item) {
  if (item == nullptr) return;
  RunOnUiThread([&] {
    ShowPendingChanges();
    m_window->SelectItem(ShownId(item));
    m_model.SetSelectedItem(item);
  });
}

void CXHtmlTree::SetItemState(HTREEITEM item, UINT state, UINT mask) {
  if (item == nullptr || (mask & TVIS_SELECTED) == 0) return;
  RunOnUiThread([&] {
    ShowPendingChanges();
    m_window->SelectItem(ShownId(item), (state & TVIS_SELECTED) != 0);
  });
}

UINT CXHtmlTree::GetItemState(HTREEITEM item, UINT mask) {
  if (item == nullptr) return 0;
  UINT state = 0;
  RunOnUiThread([&] {
    ShowPendingChanges();
    if (m_window->IsSelected(ShownId(item))) state |= TVIS_SELECTED;
    if (item == m_model.GetDropTarget()) state |= TVIS_DROPHILITED;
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
  return ItemOf(id);
}

wxRect CXHtmlTree::GetLabelRect(HTREEITEM item) {
  ShowPendingChanges();
  wxRect rect;
  if (item != nullptr) m_window->GetBoundingRect(ShownId(item), rect, true);
  return rect;
}

void CXHtmlTree::ShowPendingChangesIfOnUiThread() {
  if (wxThread::IsMain()) ShowPendingChanges();
}

// New items first, in the order they were made, then check images and expansion: an item
// opens in the window only once its children are there. A worker goes on filling the model
// meanwhile: what the window reads of an item (its text, images, place and window id) does not
// change once the item is made, and only this thread deletes items.
void CXHtmlTree::ShowPendingChanges() {
  const XHtmlTreeChanges changes = m_model.TakeChanges();
  if (changes.empty()) return;
  const bool batch = changes.inserts.size() > 1;
  if (batch) m_window->Freeze();
  for (HTREEITEM item : changes.inserts) ShowItem(item);
  for (const auto& [item, check] : changes.checks) {
    m_window->SetItemState(ShownId(item), StateImageFor(check));
  }
  m_window->m_followingModel = true;
  for (const auto& [item, expanded] : changes.expansions) {
    const wxTreeItemId id = ShownId(item);
    if (expanded == m_window->IsExpanded(id)) continue;
    if (expanded) {
      m_window->Expand(id);
    } else {
      m_window->Collapse(id);
    }
  }
  m_window->m_followingModel = false;
  if (batch) m_window->Thaw();
}

void CXHtmlTree::ShowItem(HTREEITEM item) {
  const wxTreeItemId parentId = item->parent != nullptr ? ShownId(item->parent) : m_hiddenRoot;
  auto* link = new ItemLink(item);
  wxTreeItemId id;
  if (item->insertAfter == TVI_FIRST) {
    id = m_window->InsertItem(parentId, std::size_t{0}, ToWx(item->text), item->image,
                              item->selectedImage, link);
  } else if (item->insertAfter == TVI_LAST) {
    id = m_window->AppendItem(parentId, ToWx(item->text), item->image, item->selectedImage, link);
  } else {
    id = m_window->InsertItem(parentId, ShownId(item->insertAfter), ToWx(item->text), item->image,
                              item->selectedImage, link);
  }
  item->shownId = id.GetID();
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
