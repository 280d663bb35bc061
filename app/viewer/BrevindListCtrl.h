// The program's list control: the log list of the output pane and the preview viewer's
// attachment strip and name/value list. In report style the rows live in the control's own
// store and the window shows them virtually, so a list of 100k log lines stays fast; in list
// style (the attachment strip) the items are the window's own.
//
// Every operation may be called from any thread: it runs on the UI thread through
// RunOnUiThread, in the caller's order.
#pragma once

#include <wx/imaglist.h>
#include <wx/listctrl.h>

#include <vector>

#include "platform/WString.h"

class CBrevindListCtrl {
 public:
  CBrevindListCtrl();
  ~CBrevindListCtrl();
  CBrevindListCtrl(const CBrevindListCtrl&) = delete;
  CBrevindListCtrl& operator=(const CBrevindListCtrl&) = delete;

  // style: wxLC_REPORT or wxLC_LIST, with the wx list flags wanted (UI thread).
  bool Create(wxWindow* parent, wxWindowID id, long style);
  wxListCtrl* GetWindow() const;

  void InsertColumn(int column, const WString& title, int width);
  // The small-icon list; not owned.
  void SetSmallImageList(wxImageList* images);

  // Inserts an item before index (at the end when index is beyond the last item); returns its
  // index.
  int InsertItem(int index, const WString& text, int image = -1);
  bool SetItemText(int item, int subItem, const WString& text);
  WString GetItemText(int item, int subItem) const;
  int GetItemCount() const;
  void DeleteAllItems();
  void EnsureVisible(int item);
  // SW_SHOW or SW_HIDE.
  void ShowWindow(int command);
  bool IsWindowVisible() const;

 private:
  class Window;
  friend class Window;

  struct Row {
    std::vector<wxString> cells;
    int image = -1;
  };

  bool IsVirtual() const;

  Window* m_window = nullptr;
  std::vector<Row> m_rows;
  int m_columnCount = 1;
};
