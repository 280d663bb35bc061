#include "app/viewer/BrevindToolsWebBrowser.h"

#include "platform/ui/WxString.h"

namespace {

// System keys never reach the page or, through it, the frame: Alt combinations and F10.
void DropSystemKeys(wxKeyEvent& event) {
  if (event.AltDown() || event.GetKeyCode() == WXK_F10) return;
  event.Skip();
}

}  // namespace

bool CBrevindToolsWebBrowser::CreateBrowser(wxWindow* parent, wxWindowID id) {
  if (!m_view.Create(parent, id)) return false;
  wxWebView* view = m_view.GetWindow();
  for (const auto type : {wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_RIGHT_DCLICK}) {
    view->Bind(type, [](wxMouseEvent&) {});
  }
  view->Bind(wxEVT_CHAR_HOOK, DropSystemKeys);
  return true;
}

void CBrevindToolsWebBrowser::Navigate(const WString& path) {
  m_view.LoadPage(ToWx(path));
}
