/*
 * Defines the global application object and keeps its profile values in an ini file under the
 * user's configuration folder. InitInstance starts the program: it checks the web view backend,
 * sets the profile path and refuses a second instance. It then creates, places, shows and
 * maximizes the main frame.
 */
#include "app/shell/TarnwickApp.h"

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/gdicmn.h>
#include <wx/utils.h>
#include <wx/webview.h>

#include <memory>

#include "app/shell/FramePlacement.h"
#include "app/shell/MainFrame.h"
#include "app/shell/SingleInstanceGuard.h"
#include "platform/MessageBox.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/ui/WxString.h"

const char16_t kRegistryKey[] = u"ZelqorQUILLONX86Demov18.11";
const char16_t kApplicationLookEntry[] = u"ApplicationLook";

CTarnwickApp theApp;

namespace {

constexpr char16_t kOleInitFailed[] =
    u"OLE initialization failed.  Make sure that the OLE libraries are the correct version.";
constexpr char16_t kAnotherInstance[] = u"Another instance of application is already running";
// The profile's values sit in one group of the settings file.
constexpr char kProfileGroup[] = "/Settings/";

// The user's configuration folder: $XDG_CONFIG_HOME, else ~/.config.
wxString UserConfigFolder() {
  wxString folder;
  if (wxGetEnv("XDG_CONFIG_HOME", &folder) && !folder.empty()) return folder;
  return wxFileName::GetHomeDir() + "/.config";
}

// Each read or write opens the file afresh, so a read sees the last written value.
std::unique_ptr<wxFileConfig> OpenProfile(const std::string& path) {
  return std::make_unique<wxFileConfig>(wxString(), wxString(), wxString::FromUTF8(path),
                                        wxString(), wxCONFIG_USE_LOCAL_FILE);
}

}  // namespace

void CTarnwickApp::SetRegistryKey(const WString& key) {
  const wxString folder = UserConfigFolder() + "/" + ToWx(key);
  // With XDG_CONFIG_HOME set to /home/u/.cfg, the file is /home/u/.cfg/ followed by the key and
  // /settings.ini.
  m_profilePath = (folder + "/settings.ini").utf8_string();
}

int CTarnwickApp::GetProfileInt(const WString& entry, int defaultValue) const {
  // Before SetRegistryKey, or when the entry is missing, the default comes back.
  if (m_profilePath.empty()) return defaultValue;
  long value = defaultValue;
  if (!OpenProfile(m_profilePath)->Read(kProfileGroup + ToWx(entry), &value, defaultValue)) {
    return defaultValue;
  }
  return static_cast<int>(value);
}

void CTarnwickApp::WriteProfileInt(const WString& entry, int value) const {
  if (m_profilePath.empty()) return;
  // The folder is made first, with owner-only rights, and Flush writes the file at once.
  wxFileName::Mkdir(wxFileName(wxString::FromUTF8(m_profilePath)).GetPath(), 0700,
                    wxPATH_MKDIR_FULL);
  auto profile = OpenProfile(m_profilePath);
  profile->Write(kProfileGroup + ToWx(entry), static_cast<long>(value));
  profile->Flush();
}

BOOL CTarnwickApp::InitInstance() {
  SetApplicationTitle(kProductTitle);
  // The preview's web browser is the one platform component start-up can find missing.
  if (!wxWebView::IsBackendAvailable(wxWebViewBackendDefault)) {
    AfxMessageBox(kOleInitFailed, MB_OK | MB_ICONWARNING);
    return FALSE;
  }
  SetRegistryKey(kRegistryKey);
  // This reports only what an earlier Create of the guard found; without one, it is false.
  if (g_singleInstanceGuard.IsAnotherInstanceRunning()) {
    ShowMessageBox(nullptr, kAnotherInstance, kProductTitle, MB_OK | MB_ICONINFORMATION);
    return FALSE;
  }
  auto* frame = new CMainFrame();
  const wxRect workArea = wxGetClientDisplayRect();
  const ScreenRect normal =
      NormalFrameRect({workArea.x, workArea.y, workArea.width, workArea.height});
  // The frame is created at the normal size for the work area, moved to its place, and maximized
  // only once it is mapped.
  if (!frame->LoadFrame(wxSize(normal.width, normal.height))) return FALSE;
  frame->Move(normal.x, normal.y);
  m_pMainWnd = frame;
  ShowAtItsPosition(frame);
  frame->Update();
  MaximizeOnceMapped(frame);
  return TRUE;
}
