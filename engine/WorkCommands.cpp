// The ribbon commands that start work and are still to be built: load and save a scan
// snapshot.
#include "app/MainFrame.h"

void CMainFrame::OnLoadSnapshot() {}

void CMainFrame::OnSaveSnapshot() {}
