// The main frame's construction and window creation: splash, ribbon, status bar, docking
// panes, caption bar and the visual look.
#include "app/shell/MainFrame.h"

#include <wx/aui/framemanager.h>
#include <wx/iconbndl.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/sizer.h>
#include <wx/splash.h>
#include <wx/statbmp.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <cstdlib>
#include <memory>

#include "app/shell/CaptionBar.h"
#include "app/shell/DockingManager.h"
#include "app/shell/RibbonLook.h"
#include "app/shell/RibbonStatusBar.h"
#include "app/shell/SingleInstanceGuard.h"
#include "app/shell/TarnwickApp.h"
#include "archive/OlmMessages.h"
#include "platform/ui/ResourceImages.h"
#include "platform/ui/WxString.h"

namespace {

// The splash closes itself after this timeout.
constexpr int kSplashMilliseconds = 2000;
constexpr int kAppButtonSize = 42;
// Image sizes of the ribbon's panel icons and of its small and large button pictures.
constexpr int kPanelIconSize = 16;
constexpr int kSmallImageSize = 16;
constexpr int kLargeImageSize = 32;

// The image index is used in both the small and the large button strips.
struct RibbonButton {
  int id;
  const char* text;
  int image;
  const char* tooltip;
};

// The icon indexes the panel icon strip. The buttons are added in the order they are listed.
struct RibbonPanelSpec {
  const char* caption;
  int icon;
  std::initializer_list<RibbonButton> buttons;
};

// Each entry becomes one panel on the ribbon's single page, in table order.
const RibbonPanelSpec kRibbonPanels[] = {
    {"Zelqor Quillon Converter",
     1,
     {{ID_OPEN_ARCHIVE, "Open", 0, "Select file."},
      {ID_STOP_PROCESS, "Stop", 1, "Stop the process."},
      {ID_EXPORT_HTML, "Export", 4, "Save list data to HTML file.."},
      {ID_SAVE_LOG, "Log", 5, "Save log file for the recovery process."}}},
    {"Recovery Snapshots",
     2,
     {{ID_LOAD_SNAPSHOT, "Load", 6, "Load Quillon Snapshot."},
      {ID_SAVE_SNAPSHOT, "Save", 7, "Save Quillon Snapshot."}}},
    {"About Quillon",
     1,
     {{ID_HELP_PAGE, "Help", 8, "Help for Quillon."},
      {ID_ABOUT_BOX, "About", 9, "About Quillon."}}},
};

// The splash picture; a click or a key press does not close it, only its timer does.
class SplashWindow : public wxSplashScreen {
 public:
  SplashWindow(const wxBitmap& bitmap, wxWindow* parent)
      : wxSplashScreen(bitmap, wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_TIMEOUT, kSplashMilliseconds,
                       parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxBORDER_NONE | wxFRAME_NO_TASKBAR | wxSTAY_ON_TOP | wxFRAME_SHAPED) {}
  int FilterEvent(wxEvent&) override { return Event_Skip; }
};

// An index past the strip's last image gives a null bitmap, so the panel or button is made without
// a picture.
wxBitmap ImageFromStrip(wxImageList* strip, int index) {
  return index < strip->GetImageCount() ? strip->GetBitmap(index) : wxNullBitmap;
}

}  // namespace

// std::_Exit runs no destructors and no atexit handlers, so the single-instance guard is closed by
// hand before the process ends.
CMainFrame::CMainFrame()
    : m_dlgAbout(nullptr), m_processExit([](int exitCode) {
        g_singleInstanceGuard.Close();
        std::_Exit(exitCode);
      }) {
  // The saved look is read before any window exists; a first start gets kDefaultApplicationLook.
  theApp.m_nApplicationLook = theApp.GetProfileInt(kApplicationLookEntry, kDefaultApplicationLook);
  theApp.SetProcessRunning(0);
}

CMainFrame::~CMainFrame() {
  // The worker holds the frame; it must be done before the frame goes.
  EndWorkerThread();
  // The temporary folder is deleted only after the worker has ended, since the worker may still be
  // writing preview files into it.
  DeleteTempFolder();
  if (m_auiManager != nullptr) {
    // UnInit detaches the manager from the dock host before the manager is freed.
    m_auiManager->UnInit();
    delete m_auiManager;
  }
}

BOOL CMainFrame::LoadFrame(const wxSize& size) {
  if (!Create(nullptr, wxID_ANY, ToWx(kProductTitle), wxDefaultPosition, size,
              wxDEFAULT_FRAME_STYLE)) {
    return FALSE;
  }
  // Any failure in the creation sequence leaves no half-built window behind.
  if (OnCreate() == -1) {
    Destroy();
    return FALSE;
  }
  return TRUE;
}

// The order matters. The ribbon bar exists before OnApplicationLook gives it its art and before
// InitializeRibbon fills it. The docking manager exists before the view and panes dock into it.
// The caption bar exists before LayOutFrame puts it in the sizer. The pane pointers are fetched
// only once the panes exist. Any exception makes the creation fail with -1.
int CMainFrame::OnCreate() {
  try {
    SetApplicationIcons();
    ShowSplashWindow();
    m_wndRibbonHost = new wxPanel(this);
    m_wndRibbonBar = new wxRibbonBar(m_wndRibbonHost, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                     wxRIBBON_BAR_FLOW_HORIZONTAL | wxRIBBON_BAR_SHOW_PAGE_LABELS |
                                         wxRIBBON_BAR_ALWAYS_SHOW_TABS);
    OnApplicationLook(theApp.m_nApplicationLook);
    InitializeRibbon();
    if (!CreateStatusBar()) return -1;
    m_wndDockHost = new wxPanel(this);
    m_auiManager = new DockingManager(m_wndDockHost, wxAUI_MGR_DEFAULT | wxAUI_MGR_LIVE_RESIZE);
    if (!CreateMainView()) return -1;
    if (!CreateDockingWindows()) return -1;
    if (!CreateCaptionBar()) return -1;
    LayOutFrame();
    m_pFolderTree = GetFolderTree();
    m_pPreviewViewer = GetPreviewViewer();
    m_pLogList = GetLogList();
    m_pOutputTabs = GetOutputTabs();
    m_pItemGrid = GetMainViewGrid();
    // The gauge stays hidden until an operation shows it.
    m_wndStatusBar->m_wndProgress->Hide();
    SendMessage(this, WM_SHOW_OUTPUT_TAB, 1, 0);
    // Commands are bound last, so no handler can run before every part exists.
    BindCommands();
    return 0;
  } catch (...) {
    return -1;
  }
}

void CMainFrame::SetApplicationIcons() {
  wxIconBundle icons;
  // A picture that fails to load is skipped. When none loads, the frame keeps the toolkit's
  // default icons.
  for (const char* name : {"app_icon16", "app_icon32", "app_icon48"}) {
    const wxBitmap bitmap = LoadResourceBitmap(name);
    if (bitmap.IsOk()) {
      wxIcon icon;
      icon.CopyFromBitmap(bitmap);
      icons.AddIcon(icon);
    }
  }
  if (!icons.IsEmpty()) SetIcons(icons);
}

void CMainFrame::ShowSplashWindow() {
  const wxBitmap picture = LoadResourceBitmap("bitmap347_splash");
  if (!picture.IsOk()) return;
  auto* splash = new SplashWindow(picture, this);
  // Magenta pixels are left out of the shaped splash window, so they show through.
  splash->SetShape(wxRegion(picture, wxColour(255, 0, 255)));
  // The frame is shown after its creation; the splash stays in front of it.
  CallAfter([weakSplash = wxWeakRef<wxSplashScreen>(splash)] {
    if (weakSplash) weakSplash->Raise();
  });
}

void CMainFrame::InitializeRibbon() {
  try {
    // The strips are freed when the function returns.
    const std::unique_ptr<wxImageList> panelIcons(
        LoadImageStrip("bitmap113_panel_icons", kPanelIconSize, kPanelIconSize));
    const std::unique_ptr<wxImageList> smallImages(
        LoadImageStrip("bitmap115_ribbon_small", kSmallImageSize, kSmallImageSize));
    const std::unique_ptr<wxImageList> largeImages(
        LoadImageStrip("png345_ribbon_large", kLargeImageSize, kLargeImageSize));
    CreateApplicationButton();
    auto* category = new wxRibbonPage(m_wndRibbonBar, wxID_ANY, "Zelqor Quillon Converter");
    for (const RibbonPanelSpec& spec : kRibbonPanels) {
      auto* panel = new wxRibbonPanel(
          category, wxID_ANY, spec.caption, ImageFromStrip(panelIcons.get(), spec.icon),
          wxDefaultPosition, wxDefaultSize, wxRIBBON_PANEL_NO_AUTO_MINIMISE);
      auto* buttons = new wxRibbonButtonBar(panel);
      for (const RibbonButton& button : spec.buttons) {
        buttons->AddButton(button.id, button.text, ImageFromStrip(largeImages.get(), button.image),
                           ImageFromStrip(smallImages.get(), button.image), wxNullBitmap,
                           wxNullBitmap, wxRIBBON_BUTTON_NORMAL, button.tooltip);
      }
    }
    // The catch below swallows any failure, so the frame is still created with whatever part of
    // the ribbon was built.
    m_wndRibbonBar->Realize();
  } catch (...) {
  }
}

// The application button: the product's picture left of the ribbon's tabs, with the product
// title as its tooltip and no menu.
void CMainFrame::CreateApplicationButton() {
  wxBitmap picture = LoadResourceBitmap("png316_app_button");
  // The picture is rescaled to 42 by 42 only when its size differs. A picture that failed to load
  // stays null and the button shows nothing.
  if (picture.IsOk() && picture.GetSize() != wxSize(kAppButtonSize, kAppButtonSize)) {
    picture = wxBitmap(
        picture.ConvertToImage().Scale(kAppButtonSize, kAppButtonSize, wxIMAGE_QUALITY_HIGH));
  }
  m_btnMain = new wxStaticBitmap(m_wndRibbonHost, wxID_ANY, picture, wxDefaultPosition,
                                 wxSize(kAppButtonSize, kAppButtonSize));
  m_btnMain->SetToolTip(ToWx(kProductTitle));
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  // The button keeps 3 pixels on its left, top and right; the ribbon bar takes the remaining
  // width.
  sizer->Add(m_btnMain, 0, wxALIGN_TOP | wxLEFT | wxTOP | wxRIGHT, 3);
  sizer->Add(m_wndRibbonBar, 1, wxEXPAND);
  m_wndRibbonHost->SetSizer(sizer);
}

// Always succeeds.
BOOL CMainFrame::CreateStatusBar() {
  m_wndStatusBar = new CRibbonStatusBarCls(this);
  SetStatusBar(m_wndStatusBar);
  return TRUE;
}

BOOL CMainFrame::CreateCaptionBar() {
  try {
    m_wndCaptionBar = new CaptionBar(this, ID_VIEW_CAPTION_BAR);
    m_wndCaptionBar->SetColours(kCaptionBackground, kCaptionBorder, kCaptionText);
    m_strCaptionText = kProductTitle;
    // The caption starts out as the product title.
    SendMessage(this, WM_UPDATE_CAPTION, 0, 0);
    OnViewCaptionBar();
    return TRUE;
  } catch (...) {
    return FALSE;
  }
}

// Top to bottom: ribbon, caption bar, then the docking area with the panes around the view.
void CMainFrame::LayOutFrame() {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_wndRibbonHost, 0, wxEXPAND);
  sizer->Add(m_wndCaptionBar, 0, wxEXPAND);
  sizer->Add(m_wndDockHost, 1, wxEXPAND);
  SetSizer(sizer);
  // The dock host must have its size before the first Update lays out the docks. FollowAreaHeight
  // needs the docks that Update makes, so it comes after.
  Layout();
  ApplyDockingLook(m_auiManager->GetArtProvider());
  m_auiManager->Update();
  FollowWindowHeightWithOutputPane();
}

void CMainFrame::OnViewCaptionBar() {
  // The command can arrive before the caption bar is created.
  if (m_wndCaptionBar == nullptr) return;
  m_wndCaptionBar->Show();
  Layout();
}

// Every look id gets the same ribbon art; the id is only stored and saved to the profile. The host
// behind the application button takes the tab area's background so the two blend.
void CMainFrame::OnApplicationLook(int id) {
  theApp.m_nApplicationLook = id;
  try {
    if (m_wndRibbonBar != nullptr) {
      m_wndRibbonBar->SetArtProvider(new AquaRibbonArt());
      if (m_wndRibbonHost != nullptr) {
        m_wndRibbonHost->SetBackgroundColour(
            m_wndRibbonBar->GetArtProvider()->GetColour(wxRIBBON_ART_TAB_CTRL_BACKGROUND_COLOUR));
      }
    }
    Refresh();
    Update();
    // The profile is written only after the look has been applied without throwing.
    theApp.WriteProfileInt(kApplicationLookEntry, id);
  } catch (...) {
  }
}

void CMainFrame::BindCommands() {
  BindRibbonCommand(ID_OPEN_ARCHIVE, &CMainFrame::OnOpenArchive);
  BindRibbonCommand(ID_STOP_PROCESS, &CMainFrame::OnStop);
  BindRibbonCommand(ID_EXPORT_HTML, &CMainFrame::OnExportHtml);
  BindRibbonCommand(ID_SAVE_LOG, &CMainFrame::OnSaveLog);
  BindRibbonCommand(ID_LOAD_SNAPSHOT, &CMainFrame::OnLoadSnapshot);
  BindRibbonCommand(ID_SAVE_SNAPSHOT, &CMainFrame::OnSaveSnapshot);
  BindRibbonCommand(ID_HELP_PAGE, &CMainFrame::OnHelp);
  BindRibbonCommand(ID_ABOUT_BOX, &CMainFrame::OnAbout);
  // The Stop button's enabled state is refreshed through update-UI events.
  Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateStop, this, ID_STOP_PROCESS);
  Bind(
      wxEVT_MENU, [this](wxCommandEvent& event) { OnApplicationLook(event.GetId()); },
      ID_VIEW_APPLOOK_FIRST, ID_VIEW_APPLOOK_LAST);
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnViewCaptionBar(); }, ID_VIEW_CAPTION_BAR);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
    // The toolkit must not destroy the frame itself. OnClose asks the user and ends the process
    // through m_processExit.
    if (event.CanVeto()) event.Veto();
    OnClose();
  });
}

// The command runs once the bar has handled the click, so that the button is no longer pressed.
// The button's tooltip goes first: it would stay drawn over a window the command opens (the bar
// sets it again when the pointer next reaches a button). A modal window disables the frame, and
// the bar does not see the pointer leave it meanwhile: it is told afterwards, or the button would
// stay lit beside the one the pointer rests on.
void CMainFrame::BindRibbonCommand(int id, void (CMainFrame::*handler)()) {
  Bind(
      wxEVT_RIBBONBUTTONBAR_CLICKED,
      [this, handler](wxRibbonButtonBarEvent& event) {
        // The weak reference covers a handler that destroys the bar, for example by closing the
        // frame.
        CallAfter([this, handler, bar = wxWeakRef<wxRibbonButtonBar>(event.GetBar())] {
          if (bar) bar->UnsetToolTip();
          (this->*handler)();
          // The leave event is only sent when the pointer is outside the bar's screen rectangle. A
          // pointer still over the bar gets its normal highlight.
          if (bar && !bar->GetScreenRect().Contains(wxGetMousePosition())) {
            wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
            leave.SetEventObject(bar);
            bar->GetEventHandler()->ProcessEvent(leave);
          }
        });
      },
      id);
}

ProgressGauge* CMainFrame::GetProgressGauge() const {
  // Null until the status bar exists.
  return m_wndStatusBar != nullptr ? m_wndStatusBar->m_wndProgress : nullptr;
}
