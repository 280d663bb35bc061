#include "app/shell/DockingManager.h"

DockingManager::DockingManager(wxWindow* area, unsigned int flags) : wxAuiManager(area, flags) {
  // Bound handlers run before the toolkit's own: the dock's height is set before the resize is
  // laid out, and a sash drag is seen while it is still under way.
  Bind(wxEVT_SIZE, &DockingManager::OnAreaSize, this);
  Bind(wxEVT_MOTION, &DockingManager::OnMouse, this);
  Bind(wxEVT_LEFT_UP, &DockingManager::OnMouse, this);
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

void DockingManager::OnMouse(wxMouseEvent& event) {
  const bool resizingFollowedDock = m_action == actionResize && m_actionPart != nullptr &&
                                    m_actionPart->dock != nullptr &&
                                    m_actionPart->dock == FindDock(m_followedPane);
  if (resizingFollowedDock) m_followedPane = nullptr;
  event.Skip();
}

bool DockingManager::ApplyHeightRule() {
  wxAuiDockInfo* dock = FindDock(m_followedPane);
  if (dock == nullptr || GetManagedWindow() == nullptr) return false;
  const int size = m_rule(GetManagedWindow()->GetClientSize().y);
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
