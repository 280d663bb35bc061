// The main frame's docking manager: the toolkit's, with one addition. A docked pane's height
// follows the docking area's by a rule, now and at every later resize of the area: the output pane
// takes its share of a window however large it opens or is made. The user's drag of the dock's
// sash does not end the following: the drag (the height it left in the area of its time) is handed
// to the rule from then on, which keeps the user's share of the area at every later size and the
// dragged height itself at the size of the drag.
#pragma once

#include <wx/aui/framemanager.h>

#include <functional>

#include "app/shell/OutputPaneSplit.h"

class DockingManager : public wxAuiManager {
 public:
  // The height the followed pane's dock gets in a docking area of areaHeight pixels, after the
  // user's last drag of its sash (none while drag.areaHeight is 0).
  using HeightRule = std::function<int(int areaHeight, const SashDrag& drag)>;

  DockingManager(wxWindow* area, unsigned int flags);

  // Gives the dock holding pane its height by rule now and at every resize of the area. Call
  // after the first Update, which makes the docks.
  void FollowAreaHeight(wxWindow* pane, HeightRule rule);

 private:
  void OnAreaSize(wxSizeEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  // True when the dock's height changed.
  bool ApplyHeightRule();
  wxAuiDockInfo* FindDock(wxWindow* pane);
  // The dock whose sash the mouse is dragging; null when no sash is being dragged.
  wxAuiDockInfo* DockBeingResized();
  int AreaHeight() const;

  wxWindow* m_followedPane = nullptr;
  HeightRule m_rule;
  SashDrag m_drag;
};
