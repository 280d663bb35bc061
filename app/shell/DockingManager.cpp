#include "app/shell/DockingManager.h"

DockingManager::DockingManager(wxWindow* area, unsigned int flags) : wxAuiManager(area, flags) {
  // Bound handlers run before the toolkit's own: the dock's height is set before the resize is
  // laid out, and the release that ends a drag of the sash is told from any other release.
  Bind(wxEVT_SIZE, &DockingManager::OnAreaSize, this);
  Bind(wxEVT_LEFT_UP, &DockingManager::OnLeftUp, this);
}

void DockingManager::FollowAreaHeight(wxWindow* pane, HeightRule rule) {
  m_followedPane = pane;
  m_rule = std::move(rule);
  if (ApplyHeightRule()) Update();
}

void DockingManager::OnAreaSize(wxSizeEvent& event) {
  // The toolkit's own handling only re-fits the layout the last Update made, in which the dock's
  // height is fixed.
  if (ApplyHeightRule()) Update();
  event.Skip();
}

// The drag ends here: the toolkit gives the dock the height under the mouse, and that height is
// the user's from now on.
void DockingManager::OnLeftUp(wxMouseEvent& event) {
  wxAuiDockInfo* followed = FindDock(m_followedPane);
  if (followed == nullptr || DockBeingResized() != followed) {
    event.Skip();
    return;
  }
  wxAuiManager::OnLeftUp(event);
  if (wxAuiDockInfo* dock = FindDock(m_followedPane)) m_drag = SashDrag{dock->size, AreaHeight()};
}

bool DockingManager::ApplyHeightRule() {
  wxAuiDockInfo* dock = FindDock(m_followedPane);
  if (dock == nullptr || GetManagedWindow() == nullptr) return false;
  const int size = m_rule(AreaHeight(), m_drag);
  if (size == dock->size) return false;
  dock->size = size;
  return true;
}

wxAuiDockInfo* DockingManager::FindDock(wxWindow* pane) {
  if (pane == nullptr) return nullptr;
  for (size_t d = 0; d < m_docks.GetCount(); ++d) {
    wxAuiDockInfo& dock = m_docks.Item(d);
    for (size_t p = 0; p < dock.panes.GetCount(); ++p) {
      if (dock.panes.Item(p)->window == pane) return &dock;
    }
  }
  return nullptr;
}

wxAuiDockInfo* DockingManager::DockBeingResized() {
  if (m_action != actionResize) return nullptr;
  // With live resizing every move of the drag lays the docks out anew, which rebuilds the parts:
  // the toolkit then finds the dragged sash by its index, as done here.
  const wxAuiDockUIPart* part = m_currentDragItem != -1
                                    ? &m_uiParts.Item(static_cast<size_t>(m_currentDragItem))
                                    : m_actionPart;
  return part != nullptr ? part->dock : nullptr;
}

int DockingManager::AreaHeight() const {
  return GetManagedWindow()->GetClientSize().y;
}
