// The folder tree widget: a tree of text items with images, tri-state check boxes with smart
// check, and the two mouse handlers through which the tree reports clicks to the main frame.
//
// The item structure is kept in a model of our own (XHtmlTreeModel). Reading and changing it
// (inserts, item data, checks, expansion) never waits for the UI thread. The window takes the
// model's changes in batches on the UI thread: at its refresh tick, and before every operation
// that needs the window itself (selection, hit tests, repaint), so it always shows the model in
// the order it was made.
#pragma once

#include <wx/treectrl.h>

#include "app/tree/XHtmlTreeModel.h"
#include "platform/Messages.h"

// Item state bits.
constexpr UINT TVIS_SELECTED = 0x0002;
constexpr UINT TVIS_DROPHILITED = 0x0008;

// Hit-test flags: where a point lies relative to the items.
constexpr UINT TVHT_NOWHERE = 0x0001;
constexpr UINT TVHT_ONITEMICON = 0x0002;
constexpr UINT TVHT_ONITEMLABEL = 0x0004;
constexpr UINT TVHT_ONITEMINDENT = 0x0008;
constexpr UINT TVHT_ONITEMBUTTON = 0x0010;
constexpr UINT TVHT_ONITEMRIGHT = 0x0020;
constexpr UINT TVHT_ONITEMSTATEICON = 0x0040;
constexpr UINT TVHT_ABOVE = 0x0100;
constexpr UINT TVHT_BELOW = 0x0200;
constexpr UINT TVHT_TORIGHT = 0x0400;
constexpr UINT TVHT_TOLEFT = 0x0800;

class CXHtmlTree {
 public:
  CXHtmlTree();
  ~CXHtmlTree();
  CXHtmlTree(const CXHtmlTree&) = delete;
  CXHtmlTree& operator=(const CXHtmlTree&) = delete;

  // Creates the tree window (UI thread). False when the window cannot be made.
  bool Create(wxWindow* parent, wxWindowID id);
  wxWindow* GetWindow() const;

  // The widget's options. Initialize resets the others, so it comes first.
  void Initialize(bool checkBoxes, bool toolTips);
  void SetSmartCheckBoxes(bool on);
  void SetImages(bool on);
  void SetReadOnly(bool on);
  // The normal image list; the tree takes it over.
  void SetImageList(wxImageList* images);

  // Operations with the behaviour of a standard tree control; callable from any thread.
  void DeleteAllItems();
  HTREEITEM InsertItem(const WString& text, int image, int selectedImage, HTREEITEM parent,
                       HTREEITEM insertAfter);
  void SetItemData(HTREEITEM item, std::uint32_t data) { m_model.SetItemData(item, data); }
  std::uint32_t GetItemData(HTREEITEM item) const { return m_model.GetItemData(item); }
  int GetItemImage(HTREEITEM item) const { return m_model.GetItemImage(item); }
  // Checks or unchecks the item; with smart check, all its descendants too.
  void SetCheck(HTREEITEM item, bool checked);
  TreeCheck GetCheckState(HTREEITEM item) const { return m_model.GetCheckState(item); }
  void Expand(HTREEITEM item, UINT code);
  bool IsExpanded(HTREEITEM item) const { return m_model.IsExpanded(item); }
  // Empty for a null item.
  WString GetItemText(HTREEITEM item) const { return m_model.GetItemText(item); }
  HTREEITEM GetRootItem() const { return m_model.GetRootItem(); }
  HTREEITEM GetChildItem(HTREEITEM item) const { return m_model.GetChildItem(item); }
  HTREEITEM GetNextSiblingItem(HTREEITEM item) const { return m_model.GetNextSiblingItem(item); }
  HTREEITEM GetParentItem(HTREEITEM item) const { return m_model.GetParentItem(item); }
  // The first direct child of parent (null: the top level) whose text is text exactly, or null.
  HTREEITEM FindChildItem(HTREEITEM parent, std::u16string_view text) const {
    return m_model.FindChildItem(parent, text);
  }
  UINT GetCount() const { return m_model.GetCount(); }
  void SelectItem(HTREEITEM item);
  HTREEITEM GetSelectedItem() const { return m_model.GetSelectedItem(); }
  // The drop target is remembered only: the generic tree would draw it as a second selection.
  void SelectDropTarget(HTREEITEM item) { m_model.SetDropTarget(item); }
  void SetItemState(HTREEITEM item, UINT state, UINT mask);
  UINT GetItemState(HTREEITEM item, UINT mask);
  void InvalidateRect(bool erase);

  // The item under a point in the window's client coordinates, with its TVHT_ flags (UI thread).
  HTREEITEM HitTest(const wxPoint& point, UINT* flags);
  // The rectangle of the item's label in client coordinates (UI thread).
  wxRect GetLabelRect(HTREEITEM item);
  // Brings the changes made since the last batch into the window (UI thread).
  void ShowPendingChanges();

  // The window that receives WM_TREE_ITEM_CLICKED (the main frame).
  HWND m_hWndClickTarget = nullptr;
  // The application's main window, which receives WM_TREE_ITEM_RCLICKED.
  HWND m_hWndMainWindow = nullptr;

 private:
  class Window;
  friend class Window;

  void OnLButtonDown(wxMouseEvent& event);
  void OnRButtonDown(wxMouseEvent& event);
  void OnKeyDown(wxTreeEvent& event);
  void ProcessStandard(wxMouseEvent& event);
  void SelectHit(HTREEITEM hit);
  void ToggleCheck(HTREEITEM item);
  void ShowPendingChangesIfOnUiThread();
  void ShowItem(HTREEITEM item);
  HTREEITEM ItemOf(const wxTreeItemId& id) const;

  Window* m_window = nullptr;
  wxTreeItemId m_hiddenRoot;
  XHtmlTreeModel m_model;
  bool m_toolTips = false;
  bool m_readOnly = false;
};
