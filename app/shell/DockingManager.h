// The main frame's docking manager: the toolkit's, with one addition. A docked pane can follow
// the docking area's height by a rule (the output pane takes its share of a window however large
// it opens or is made) until the user drags its sash; from then on it keeps the user's height.
#pragma once

#include <wx/aui/framemanager.h>

#include <functional>

class DockingManager : public wxAuiManager {
 public:
  // The height the followed pane's dock gets in a docking area of areaHeight pixels.
  using HeightRule = std::function<int(int areaHeight)>;

  DockingManager(wxWindow* area, unsigned int flags);

  // Gives the dock holding pane rule(the area's height) now and at every resize of the area,
  // until the user moves the dock's sash. Call after the first Update, which makes the docks.
  void FollowAreaHeight(wxWindow* pane, HeightRule rule);

 private:
  void OnAreaSize(wxSizeEvent& event);
  void OnMouse(wxMouseEvent& event);
  // True when the dock's height changed.
  bool ApplyHeightRule();
  wxAuiDockInfo* FindDock(wxWindow* pane);

  wxWindow* m_followedPane = nullptr;
  HeightRule m_rule;
};
