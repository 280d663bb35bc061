/*
 * Hosts the folder tree in a borderless panel. Create makes the tree, gives it the folder icons
 * and its options, and points its click messages at the frame. Size, paint and focus events keep
 * the tree inset by one pixel, draw an outline in that pixel, and pass focus on to the tree.
 */
#include "app/tree/FileView.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

#include <algorithm>

#include "platform/ui/ResourceImages.h"

namespace {
// Bitmap 333: the folder icons, 16 x 16 each, side by side.
constexpr char kFolderImages[] = "bitmap333_folders";
constexpr int kFolderImageSize = 16;
}  // namespace

bool CFileView::Create(wxWindow* parent, wxWindowID id, HWND frame) {
  if (!wxPanel::Create(parent, id, wxDefaultPosition, wxDefaultSize,
                       wxCLIP_CHILDREN | wxBORDER_NONE)) {
    return false;
  }
  if (!m_wndTree.Create(this, IDC_FOLDER_TREE)) return false;

  m_folderImages = LoadImageStrip(kFolderImages, kFolderImageSize, kFolderImageSize);
  m_wndTree.SetImageList(m_folderImages);

  // Initialize comes first because it resets smart check, images and read-only; the three calls
  // after it switch them on or off.
  m_wndTree.Initialize(true, true);
  m_wndTree.SetSmartCheckBoxes(true);
  m_wndTree.SetImages(true);
  m_wndTree.SetReadOnly(false);

  m_wndTree.m_hWndClickTarget = frame;
  m_wndTree.m_hWndMainWindow = frame;

  Bind(wxEVT_SIZE, &CFileView::OnSize, this);
  Bind(wxEVT_PAINT, &CFileView::OnPaint, this);
  Bind(wxEVT_SET_FOCUS, &CFileView::OnSetFocus, this);
  AdjustLayout();
  return true;
}

void CFileView::AdjustLayout() {
  wxWindow* tree = m_wndTree.GetWindow();
  if (tree == nullptr) return;
  const wxSize client = GetClientSize();
  // Position (1,1) and a size 2 smaller leave the one-pixel frame that OnPaint draws. std::max
  // keeps the size at zero when the pane is under two pixels.
  tree->SetSize(1, 1, std::max(0, client.x - 2), std::max(0, client.y - 2), wxSIZE_ALLOW_MINUS_ONE);
}

void CFileView::OnSize(wxSizeEvent& event) {
  // Skip lets the default size handling run as well.
  event.Skip();
  AdjustLayout();
}

// A one-pixel outline in the shadow colour around the tree.
void CFileView::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  wxRect outline = m_wndTree.GetWindow()->GetRect();
  outline.Inflate(1);
  dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawRectangle(outline);
}

void CFileView::OnSetFocus(wxFocusEvent& event) {
  event.Skip();
  m_wndTree.GetWindow()->SetFocus();
}
