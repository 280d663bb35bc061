// The ribbon commands that start work and are still to be built: export the item list, save the
// log, load and save a scan snapshot.
#include "app/MainFrame.h"

void CMainFrame::OnExportHtml() {}

void CMainFrame::OnSaveLog() {}

void CMainFrame::OnLoadSnapshot() {}

void CMainFrame::OnSaveSnapshot() {}
