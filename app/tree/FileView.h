// The "Folder List" pane: the folder tree with one root item for the archive and one node per
// mail folder. A left click on a node's label asks the main frame to list that folder.
#pragma once

#include <wx/imaglist.h>
#include <wx/panel.h>

#include "app/tree/XHtmlTree.h"

// The tree's child window id.
constexpr int IDC_FOLDER_TREE = 310;

class CFileView : public wxPanel {
 public:
  // Creates the pane and its tree (UI thread); the tree's clicks go to frame. False when the
  // pane or the tree cannot be made.
  bool Create(wxWindow* parent, wxWindowID id, HWND frame);

  CXHtmlTree* GetTreeCtrl() { return &m_wndTree; }

  // Places the tree in the pane, inset by one pixel on each side.
  void AdjustLayout();

  CXHtmlTree m_wndTree;
  // The tree's folder icons (bitmap 333: 18 images of 16 x 16); owned by the tree.
  wxImageList* m_folderImages = nullptr;

 private:
  void OnSize(wxSizeEvent& event);
  void OnPaint(wxPaintEvent& event);
  void OnSetFocus(wxFocusEvent& event);
};
