// The ribbon commands that start work and are still to be built: export the item list and save
// the log.
#include "app/MainFrame.h"

void CMainFrame::OnExportHtml() {}

void CMainFrame::OnSaveLog() {}
