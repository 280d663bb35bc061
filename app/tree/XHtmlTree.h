// The folder tree widget: a tree of text items with images, tri-state check boxes with smart
// check, and the two mouse handlers through which the tree reports clicks to the main frame.
//
// The item structure is kept in a model of our own next to the window. Reading and changing it
// (inserts, item data, checks, expansion) takes a lock and never waits for the UI thread, so a
// worker adds tens of thousands of folders a second. The window takes the changes in batches on
// the UI thread: at its refresh tick, and before every operation that needs the window itself
// (selection, hit tests, repaint), so it always shows the model in the order it was made.
#pragma once

#include <wx/treectrl.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Messages.h"
#include "platform/WString.h"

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

// The three check-box states.
enum class TreeCheck : std::uint8_t { Unchecked, Checked, Partial };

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
  void SetItemData(HTREEITEM item, std::uint32_t data);
  std::uint32_t GetItemData(HTREEITEM item) const;
  int GetItemImage(HTREEITEM item) const;
  // Checks or unchecks the item; with smart check, all its descendants too.
  void SetCheck(HTREEITEM item, bool checked);
  TreeCheck GetCheckState(HTREEITEM item) const;
  void Expand(HTREEITEM item, UINT code);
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
  void SelectItem(HTREEITEM item);
  HTREEITEM GetSelectedItem() const;
  void SelectDropTarget(HTREEITEM item);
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
  void SetState(HTREEITEM item, TreeCheck state);
  void ApplyCheck(HTREEITEM item, TreeCheck state);
  void ApplyCheckDown(HTREEITEM item, TreeCheck state);
  void UpdateAncestors(HTREEITEM item);
  void NoteCheckChanged(HTREEITEM item);
  void NoteExpansionChanged(HTREEITEM item);
  void ShowPendingChangesIfOnUiThread();
  void ShowItem(HTREEITEM item);
  int StateImageFor(TreeCheck state) const;
  void LinkItem(HTREEITEM item, HTREEITEM parent, HTREEITEM insertAfter);
  void IndexChild(HTREEITEM item);
  HTREEITEM ItemOf(const wxTreeItemId& id) const;

  // Children by parent and text: the first child with each text, so a folder lookup costs the
  // same however many siblings it has. The text view points into the child's own text.
  using ChildKey = std::pair<const XHtmlTreeItem*, std::u16string_view>;
  struct ChildKeyHash {
    std::size_t operator()(const ChildKey& key) const;
  };

  Window* m_window = nullptr;
  wxTreeItemId m_hiddenRoot;
  mutable std::recursive_mutex m_mutex;
  std::vector<std::unique_ptr<XHtmlTreeItem>> m_items;
  std::unordered_map<ChildKey, HTREEITEM, ChildKeyHash> m_childIndex;
  // Changes the window has not taken yet, in the order they were made. Items are added to the
  // window in creation order, which places each exactly where the model has it.
  std::vector<HTREEITEM> m_pendingInserts;
  std::vector<HTREEITEM> m_pendingChecks;
  std::vector<HTREEITEM> m_pendingExpansions;
  HTREEITEM m_firstRoot = nullptr;
  HTREEITEM m_lastRoot = nullptr;
  HTREEITEM m_selected = nullptr;
  HTREEITEM m_dropTarget = nullptr;
  bool m_checkBoxes = false;
  bool m_toolTips = false;
  bool m_smartCheck = false;
  bool m_images = false;
  bool m_readOnly = false;
};
