/*
 * Keeps a list window's rows in its own store and shows them in the window it creates. In report
 * style the window is virtual and fetches each row's texts and image back from that store through
 * its overrides; in list style each row is also put into the window's own items. Every public
 * operation runs its body through RunOnUiThread, and results are read from locals the body sets.
 * New rows get one cell per column known when they are made, and a row may grow later.
 */
#include "app/viewer/BrevindListCtrl.h"

#include <algorithm>

#include "platform/Messages.h"
#include "platform/ui/ShowCommands.h"
#include "platform/ui/WxString.h"

// The list window. In report style it asks its owner for the texts of the rows it draws.
class CBrevindListCtrl::Window : public wxListCtrl {
 public:
  Window(CBrevindListCtrl* owner, wxWindow* parent, wxWindowID id, long style)
      : wxListCtrl(parent, id, wxDefaultPosition, wxDefaultSize, style), m_owner(owner) {
    // The focus fix is bound only for single-selection lists.
    if (HasFlag(wxLC_SINGLE_SEL)) Bind(wxEVT_SET_FOCUS, &Window::OnSetFocus, this);
  }

  CBrevindListCtrl* m_owner;

 private:
  // The toolkit's list makes its first line current by itself when it gets the focus, and draws
  // a dotted focus rectangle around it. Only a line the user chose (and so selected) stays
  // current; the check waits until a click that brought the focus has also selected its line.
  void OnSetFocus(wxFocusEvent& event) {
    event.Skip();
    CallAfter([this] {
      const long current = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
      if (current >= 0 && GetItemState(current, wxLIST_STATE_SELECTED) == 0) {
        SetItemState(current, 0, wxLIST_STATE_FOCUSED);
      }
    });
  }

  wxString OnGetItemText(long item, long column) const override {
    // m_owner is null once the owning control is destroyed, so a late redraw gets empty rows
    // instead of reading freed rows.
    if (m_owner == nullptr || item < 0 || item >= static_cast<long>(m_owner->m_rows.size())) {
      return wxString();
    }
    const Row& row = m_owner->m_rows[item];
    // A row made before a later column was inserted has fewer cells, and those columns show empty.
    return column < static_cast<long>(row.cells.size()) ? row.cells[column] : wxString();
  }

  int OnGetItemImage(long item) const override {
    if (m_owner == nullptr || item < 0 || item >= static_cast<long>(m_owner->m_rows.size())) {
      return -1;
    }
    return m_owner->m_rows[item].image;
  }
};

CBrevindListCtrl::CBrevindListCtrl() = default;

CBrevindListCtrl::~CBrevindListCtrl() {
  // The window can outlive this object, so its back pointer is cleared for the overrides' null
  // checks.
  if (m_window != nullptr) m_window->m_owner = nullptr;
}

bool CBrevindListCtrl::Create(wxWindow* parent, wxWindowID id, long style) {
  // Report lists are always made virtual, so the window keeps only a row count.
  if (style & wxLC_REPORT) style |= wxLC_VIRTUAL;
  m_window = new Window(this, parent, id, style);
  return true;
}

wxListCtrl* CBrevindListCtrl::GetWindow() const {
  return m_window;
}

bool CBrevindListCtrl::IsVirtual() const {
  return m_window->HasFlag(wxLC_VIRTUAL);
}

void CBrevindListCtrl::InsertColumn(int column, const WString& title, int width) {
  RunOnUiThread([&] {
    m_window->InsertColumn(column, ToWx(title), wxLIST_FORMAT_LEFT, width);
    // Rows made from now on get this many cells; rows already stored are not padded.
    m_columnCount = std::max(m_columnCount, m_window->GetColumnCount());
  });
}

void CBrevindListCtrl::SetSmallImageList(wxImageList* images) {
  RunOnUiThread([&] { m_window->SetImageList(images, wxIMAGE_LIST_SMALL); });
}

int CBrevindListCtrl::InsertItem(int index, const WString& text, int image) {
  int inserted = -1;
  RunOnUiThread([&] {
    const int count = static_cast<int>(m_rows.size());
    // With 3 rows, an index of -1 or 5 appends at 3, while index 1 inserts at 1.
    inserted = index < 0 || index > count ? count : index;
    Row row;
    row.cells.assign(static_cast<size_t>(m_columnCount), wxString());
    // Cell 0 always exists, since m_columnCount starts at 1 and never shrinks.
    row.cells[0] = ToWx(text);
    row.image = image;
    m_rows.insert(m_rows.begin() + inserted, std::move(row));
    if (IsVirtual()) {
      m_window->SetItemCount(static_cast<long>(m_rows.size()));
      // Rows from the insert point to the old last index moved down one and must repaint, e.g. 3
      // rows with an insert at 1 refreshes 1 to 3; an append needs only the new count.
      if (inserted < count) m_window->RefreshItems(inserted, count);
    } else {
      m_window->InsertItem(inserted, m_rows[inserted].cells[0], image);
    }
  });
  return inserted;
}

bool CBrevindListCtrl::SetItemText(int item, int subItem, const WString& text) {
  bool done = false;
  RunOnUiThread([&] {
    if (item < 0 || item >= static_cast<int>(m_rows.size()) || subItem < 0) return;
    auto& cells = m_rows[item].cells;
    // Setting sub-item 3 on a 2-cell row grows it to 4 cells, leaving cell 2 empty.
    if (subItem >= static_cast<int>(cells.size())) cells.resize(subItem + 1);
    cells[subItem] = ToWx(text);
    if (IsVirtual()) {
      // The window reads the new text back through OnGetItemText when it repaints the row.
      m_window->RefreshItem(item);
    } else {
      m_window->SetItem(item, subItem, cells[subItem]);
    }
    done = true;
  });
  return done;
}

WString CBrevindListCtrl::GetItemText(int item, int subItem) const {
  WString text;
  RunOnUiThread([&] {
    if (item < 0 || item >= static_cast<int>(m_rows.size()) || subItem < 0) return;
    const auto& cells = m_rows[item].cells;
    // A sub-item beyond the row's cells gives an empty text, like an out-of-range row.
    if (subItem < static_cast<int>(cells.size())) text = FromWx(cells[subItem]);
  });
  return text;
}

int CBrevindListCtrl::GetItemCount() const {
  int count = 0;
  RunOnUiThread([&] { count = static_cast<int>(m_rows.size()); });
  return count;
}

void CBrevindListCtrl::DeleteAllItems() {
  RunOnUiThread([&] {
    m_rows.clear();
    if (IsVirtual()) {
      m_window->SetItemCount(0);
      m_window->Refresh();
    } else {
      m_window->DeleteAllItems();
    }
  });
}

void CBrevindListCtrl::EnsureVisible(int item) {
  RunOnUiThread([&] {
    if (item >= 0 && item < static_cast<int>(m_rows.size())) m_window->EnsureVisible(item);
  });
}

void CBrevindListCtrl::ShowWindow(int command) {
  ShowWindowCommand(m_window, command);
}

bool CBrevindListCtrl::IsWindowVisible() const {
  return IsWindowShown(m_window);
}
