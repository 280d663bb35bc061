#include "platform/ui/WxDispatcher.h"

#include <wx/app.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/thread.h>
#include <wx/utils.h>
// The generic message dialog's header needs the message dialogs' base declared first.
// clang-format off
#include <wx/msgdlg.h>
#include <wx/generic/msgdlgg.h>
// clang-format on

#include <future>

#include "platform/MessageBox.h"
#include "platform/ShellOpen.h"
#include "platform/ui/WxString.h"

bool WxDispatcher::IsUiThread() const {
  return wxThread::IsMain();
}

void WxDispatcher::RunAndWait(const std::function<void()>& task) {
  if (wxTheApp == nullptr) {
    task();
    return;
  }
  std::packaged_task<void()> packaged(task);
  std::future<void> done = packaged.get_future();
  wxTheApp->CallAfter([&packaged] { packaged(); });
  done.get();
}

namespace {

class WxMessageBoxService : public MessageBoxService {
 public:
  int Show(HWND owner, const WString& text, const WString& caption, UINT style) override {
    long wxStyle = (style & MB_TYPEMASK) == MB_YESNO      ? wxYES_NO
                   : (style & MB_TYPEMASK) == MB_OKCANCEL ? (wxOK | wxCANCEL)
                                                          : wxOK;
    switch (style & MB_ICONMASK) {
      case MB_ICONQUESTION:
        wxStyle |= wxICON_QUESTION;
        break;
      case MB_ICONWARNING:
        wxStyle |= wxICON_WARNING;
        break;
      case MB_ICONINFORMATION:
        wxStyle |= wxICON_INFORMATION;
        break;
      default:
        break;
    }
    // The owner when it is a window (a dialog or the frame), else the main window.
    wxWindow* parent = dynamic_cast<wxWindow*>(owner);
    if (parent == nullptr && wxTheApp != nullptr) parent = wxTheApp->GetTopWindow();
    // The toolkit's own message dialog hides its image; this one draws the icon beside the text.
    wxGenericMessageDialog box(parent, ToWx(text), ToWx(caption), wxStyle | wxCENTRE);
    // Without a Cancel button the toolkit maps Escape and the box's own close to Yes: a question
    // left unanswered must take its safe answer instead.
    if ((style & MB_TYPEMASK) == MB_YESNO) box.SetEscapeId(wxID_NO);
    switch (box.ShowModal()) {
      case wxID_YES:
        return IDYES;
      case wxID_NO:
        return IDNO;
      case wxID_CANCEL:
        return IDCANCEL;
      default:
        return IDOK;
    }
  }
};

// Every dialog shown modally (the About box, the choosers, the settings, the search, and the boxes
// themselves) counts in the boxes' line, so that a worker's box waits for it to close.
class ModalDialogCounter : public wxModalDialogHook {
 protected:
  int Enter(wxDialog*) override {
    ModalDialogOpened();
    return wxID_NONE;  // the dialog shows
  }
  void Exit(wxDialog*) override { ModalDialogClosed(); }
};

class DesktopShellOpen : public ShellOpenService {
 public:
  bool Open(const WString& target) override {
    const wxString what = ToWx(target);
    if (what.StartsWith("http:") || what.StartsWith("https:")) return wxLaunchDefaultBrowser(what);
    return wxLaunchDefaultApplication(what);
  }
};

WxDispatcher g_dispatcher;
WxMessageBoxService g_messageBoxes;
ModalDialogCounter g_modalDialogs;
DesktopShellOpen g_desktopShell;

}  // namespace

bool ShellOpenQuietly(const WString& target) {
  wxLogNull quiet;
  return ShellOpen(target);
}

WxPlatformServices::WxPlatformServices(bool launchShell) {
  SetUiDispatcher(&g_dispatcher);
  SetMessageBoxService(&g_messageBoxes);
  g_modalDialogs.Register();
  if (launchShell) SetShellOpenService(&g_desktopShell);
}

WxPlatformServices::~WxPlatformServices() {
  g_modalDialogs.Unregister();
  SetUiDispatcher(nullptr);
  SetMessageBoxService(nullptr);
  SetShellOpenService(nullptr);
}
