/*
 * Builds the output pane: a panel whose one child, the tab window, holds the log list and the
 * preview viewer as its two pages. The tab window is kept filling the panel as the panel is
 * resized.
 */
#include "app/shell/OutputWnd.h"

#include <wx/settings.h>

#include "platform/ui/WxString.h"

namespace {
const char16_t kLogTabLabel[] = u"Log Window";
const char16_t kViewerTabLabel[] = u"File Viewer";
// The log list's column title; the list has no header, so it is never shown.
const char16_t kLogColumnTitle[] = u"rtrt";
}  // namespace

bool COutputWnd::Create(wxWindow* parent, wxWindowID id) {
  if (!wxPanel::Create(parent, id, wxDefaultPosition, wxDefaultSize,
                       wxCLIP_CHILDREN | wxBORDER_NONE)) {
    return false;
  }
  m_font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  m_wndTabs = new CTabWnd(this, IDC_OUTPUT_TABS);

  m_wndPreviewViewer = new CBrevindStaticViewer;
  m_wndPreviewViewer->Create(m_wndTabs, IDC_OUTPUT_VIEWER, "Preview");
  m_wndPreviewViewer->SetFont(m_font);

  if (!m_wndLogList.Create(m_wndTabs, IDC_OUTPUT_LOG,
                           wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL)) {
    return false;
  }
  m_wndLogList.InsertColumn(0, kLogColumnTitle, kLogColumnWidth);
  m_wndLogList.GetWindow()->SetFont(m_font);

  m_wndTabs->AddPage(m_wndLogList.GetWindow(), ToWx(kLogTabLabel));
  m_wndTabs->AddPage(m_wndPreviewViewer, ToWx(kViewerTabLabel));
  m_wndTabs->SetActiveTab(OUTPUT_TAB_LOG);

  // Bound last, because OnSize uses the tab window and both pages.
  Bind(wxEVT_SIZE, &COutputWnd::OnSize, this);
  return true;
}

void COutputWnd::OnSize(wxSizeEvent& event) {
  event.Skip();
  // The tab window is sized to the panel's client area by hand here; Skip lets the default size
  // handling run as well.
  m_wndTabs->SetSize(GetClientSize());
  m_wndLogList.GetWindow()->Refresh();
  m_wndPreviewViewer->Refresh();
}
