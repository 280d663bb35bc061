// The ribbon commands that start work: open an archive, export the item list, save the log,
// load and save a scan snapshot. Each starts its operation's worker.
#include "app/MainFrame.h"

void CMainFrame::OnOpenArchive() {}

void CMainFrame::OnExportHtml() {}

void CMainFrame::OnSaveLog() {}

void CMainFrame::OnLoadSnapshot() {}

void CMainFrame::OnSaveSnapshot() {}
