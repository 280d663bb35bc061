// The About box: its texts and links, dragging by its surface, and the keys that do and do
// not end it.
#include "app/dialogs/BrevindAboutDlg.h"

#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/hyperlink.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <memory>

#include "app/shell/ShellTestSupport.h"

namespace {

class BrevindAboutDlgTest : public ::testing::Test {
 protected:
  void SetUp() override { previousShell_ = SetShellOpenService(&shell_); }
  void TearDown() override { SetShellOpenService(previousShell_); }

  // Builds the box and clicks these of its links.
  static void ClickLinks(
      std::initializer_list<wxGenericHyperlinkCtrl * CBrevindAboutDlg::*> links) {
    CBrevindAboutDlg dlg;
    wxDialog* window = dlg.CreateDialogWindow();
    for (auto member : links) {
      wxGenericHyperlinkCtrl* link = dlg.*member;
      wxHyperlinkEvent event(link, link->GetId(), link->GetURL());
      link->GetEventHandler()->ProcessEvent(event);
    }
    window->Destroy();
  }

  ShellOpenRecorder shell_;
  ShellOpenService* previousShell_ = nullptr;
};

TEST_F(BrevindAboutDlgTest, ShowsTheTitleLinksAndTooltipsEveryTime) {
  CBrevindAboutDlg dlg;
  for (int showing = 0; showing < 2; ++showing) {
    std::unique_ptr<wxDialog, void (*)(wxDialog*)> window(dlg.CreateDialogWindow(),
                                                          [](wxDialog* d) { d->Destroy(); });
    EXPECT_EQ(window->GetTitle(), "Zelqor Quillon Converter(Demo) v18.0");
    EXPECT_EQ(dlg.m_staticProductTitle->GetLabel(), "Zelqor Quillon Converter(Demo) v18.0");
    EXPECT_EQ(dlg.m_staticProductTitle->GetFont().GetFaceName(), "Arial");
    EXPECT_EQ(dlg.m_linkWebsite->GetLabel(), "https://zelqor-quillon.example/");
    EXPECT_EQ(dlg.m_linkWebsite->GetURL(), "https://zelqor-quillon.example/");
    EXPECT_EQ(dlg.m_linkSupportMail->GetURL(), "mailto:support@zelqor-quillon.example");
    EXPECT_EQ(dlg.m_linkSupportMail->GetLabel(), "support@zelqor-quillon.example");
    EXPECT_EQ(dlg.m_linkSalesMail->GetURL(), "mailto:sales@zelqor-quillon.example");
    EXPECT_EQ(dlg.m_linkWebsite->GetToolTipText(), "Company website");
    EXPECT_EQ(dlg.m_linkSupportMail->GetToolTipText(), "Support email address");
    EXPECT_EQ(dlg.m_linkSalesMail->GetToolTipText(), "Sales email address");
    EXPECT_FALSE(dlg.m_staticMakerLine->GetLabel().empty());
    EXPECT_FALSE(window->HasFlag(wxCLOSE_BOX));
  }
}

TEST_F(BrevindAboutDlgTest, ALinkOpensItsAddressThroughTheShell) {
  ClickLinks({&CBrevindAboutDlg::m_linkWebsite, &CBrevindAboutDlg::m_linkSalesMail});
  EXPECT_EQ(shell_.Opened(), (std::vector<WString>{u"https://zelqor-quillon.example/",
                                                   u"mailto:sales@zelqor-quillon.example"}));
}

// Like Help, a link that does not open is not reported: the toolkit's launcher would show its
// complaint as an error box.
TEST_F(BrevindAboutDlgTest, ALinkThatDoesNotOpenIsNotReported) {
  ShellWithoutBrowser noBrowser;
  SetShellOpenService(&noBrowser);
  LogRecorder log;
  wxLog* previousLog = wxLog::SetActiveTarget(&log);
  ClickLinks({&CBrevindAboutDlg::m_linkWebsite, &CBrevindAboutDlg::m_linkSupportMail});
  wxLog::FlushActive();
  wxLog::SetActiveTarget(previousLog);
  SetShellOpenService(&shell_);
  EXPECT_EQ(noBrowser.tried, (std::vector<WString>{u"https://zelqor-quillon.example/",
                                                   u"mailto:support@zelqor-quillon.example"}));
  EXPECT_TRUE(log.lines.empty());
}

// Real pointer input: the banner and the texts leave the mouse to the box underneath.
TEST_F(BrevindAboutDlgTest, DraggingByTheBackgroundTheBannerOrTheTitleMovesTheBox) {
  CBrevindAboutDlg dlg;
  wxDialog* window = dlg.CreateDialogWindow();
  window->Move(100, 100);
  window->Show();
  PumpEvents(300);
  wxUIActionSimulator input;
  // Places on the background, the banner and the title, in the box's client coordinates.
  const wxPoint grips[] = {wxPoint(10, window->GetClientSize().y / 2),
                           wxPoint(window->GetClientSize().x / 2, 20),
                           dlg.m_staticProductTitle->GetPosition() + wxPoint(5, 5)};
  for (const wxPoint& clientGrip : grips) {
    const wxPoint grip = window->ClientToScreen(clientGrip);
    const wxPoint before = window->GetPosition();
    input.MouseMove(grip);
    PumpEvents(100);
    input.MouseDown();
    PumpEvents(100);
    input.MouseMove(grip + wxPoint(40, 25));
    PumpEvents(100);
    input.MouseUp();
    PumpEvents(200);
    EXPECT_EQ(window->GetPosition(), before + wxPoint(40, 25));
    EXPECT_FALSE(window->HasCapture());
  }
  window->Destroy();
}

// The menus the desktop shows at the moment; each is closed again.
int CloseShownMenus() {
  int shown = 0;
  GList* windows = gtk_window_list_toplevels();
  for (GList* it = windows; it != nullptr; it = it->next) {
    GtkWidget* child = gtk_bin_get_child(GTK_BIN(it->data));
    if (child != nullptr && GTK_IS_MENU(child) && gtk_widget_get_visible(GTK_WIDGET(it->data))) {
      ++shown;
      gtk_menu_popdown(GTK_MENU(child));
    }
  }
  g_list_free(windows);
  return shown;
}

// Real pointer input: a right click on a link offers no menu of its own.
TEST_F(BrevindAboutDlgTest, RightClickingALinkShowsNoContextMenu) {
  CBrevindAboutDlg dlg;
  wxDialog* window = dlg.CreateDialogWindow();
  window->Move(100, 100);
  window->Show();
  PumpEvents(300);
  wxUIActionSimulator input;
  input.MouseMove(dlg.m_linkWebsite->ClientToScreen(wxPoint(5, 5)));
  PumpEvents(100);
  input.MouseClick(wxMOUSE_BTN_RIGHT);
  PumpEvents(300);
  EXPECT_EQ(CloseShownMenus(), 0);
  PumpEvents(100);
  window->Destroy();
  EXPECT_TRUE(shell_.Opened().empty());
}

// Real keys, typed while the OK button has the focus: Enter would press it.
TEST_F(BrevindAboutDlgTest, EnterAndEscapeLeaveTheBoxOpenAltF4AndOkEndIt) {
  CBrevindAboutDlg dlg;
  bool stillOpenAfterKeys = false;
  wxTheApp->CallAfter([&] {
    wxDialog* window = dlg.GetDialogWindow();
    wxUIActionSimulator keyboard;
    keyboard.MouseMove(window->ClientToScreen(wxPoint(10, window->GetClientSize().y / 2)));
    keyboard.MouseClick();
    window->FindWindow(wxID_OK)->SetFocus();
    PumpEvents(100);
    keyboard.Char(WXK_RETURN);
    keyboard.Char(WXK_ESCAPE);
    PumpEvents(200);
    stillOpenAfterKeys = window->IsModal() && window->IsShown();
    keyboard.Char(WXK_F4, wxMOD_ALT);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(stillOpenAfterKeys);
  EXPECT_EQ(dlg.GetDialogWindow(), nullptr);

  wxTheApp->CallAfter([&] {
    wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
    dlg.GetDialogWindow()->GetEventHandler()->ProcessEvent(click);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
}

}  // namespace
