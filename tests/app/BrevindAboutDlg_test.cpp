// The About box: its texts and links, dragging by its surface, and the keys that do and do
// not end it.
#include <wx/button.h>
#include <wx/hyperlink.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <memory>

#include "ShellTestSupport.h"
#include "app/BrevindAboutDlg.h"

namespace {

// Each test installs a recording shell-open service and puts the previous one back afterwards.
// Link activations are therefore recorded instead of launching a browser or mail program.
class BrevindAboutDlgTest : public ::testing::Test {
 protected:
  void SetUp() override { previousShell_ = SetShellOpenService(&shell_); }
  void TearDown() override { SetShellOpenService(previousShell_); }

  ShellOpenRecorder shell_;
  ShellOpenService* previousShell_ = nullptr;
};

// Creates the window twice from one dialog object. Each creation must set up the title, the title
// font, the links and their tooltips again, not only the first.
TEST_F(BrevindAboutDlgTest, ShowsTheTitleLinksAndTooltipsEveryTime) {
  CBrevindAboutDlg dlg;
  for (int showing = 0; showing < 2; ++showing) {
    // The dialog is a top-level window, so it is released through Destroy; the custom deleter does
    // that when the loop body ends.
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
    // The title bar must carry no close button.
    EXPECT_FALSE(window->HasFlag(wxCLOSE_BOX));
  }
}

// Sends a hyperlink event by hand to two of the links. The recorder must then hold exactly their
// URLs, in the order the events were sent.
TEST_F(BrevindAboutDlgTest, ALinkOpensItsAddressThroughTheShell) {
  CBrevindAboutDlg dlg;
  wxDialog* window = dlg.CreateDialogWindow();
  for (wxHyperlinkCtrl* link : {dlg.m_linkWebsite, dlg.m_linkSalesMail}) {
    wxHyperlinkEvent event(link, link->GetId(), link->GetURL());
    link->GetEventHandler()->ProcessEvent(event);
  }
  window->Destroy();
  EXPECT_EQ(shell_.Opened(), (std::vector<WString>{u"https://zelqor-quillon.example/",
                                                   u"mailto:sales@zelqor-quillon.example"}));
}

// Real pointer input: the banner and the texts leave the mouse to the box underneath.
TEST_F(BrevindAboutDlgTest, DraggingByTheBackgroundTheBannerOrTheTitleMovesTheBox) {
  CBrevindAboutDlg dlg;
  wxDialog* window = dlg.CreateDialogWindow();
  window->Move(100, 100);
  window->Show();
  // Pumps long enough for the window manager to map the box at its new place before any input is
  // simulated.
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
    // Drags by 40,25 while the button is held. The box must move by exactly that offset from where
    // it stood before this grip.
    input.MouseMove(grip + wxPoint(40, 25));
    PumpEvents(100);
    input.MouseUp();
    PumpEvents(200);
    EXPECT_EQ(window->GetPosition(), before + wxPoint(40, 25));
    // The capture must be released on mouse up, or later pointer input would keep going to the
    // box.
    EXPECT_FALSE(window->HasCapture());
  }
  window->Destroy();
}

// Real keys, typed while the OK button has the focus: Enter would press it.
TEST_F(BrevindAboutDlgTest, EnterAndEscapeLeaveTheBoxOpenAltF4AndOkEndIt) {
  CBrevindAboutDlg dlg;
  bool stillOpenAfterKeys = false;
  // DoModal blocks, so the input is queued with CallAfter to run inside the modal loop.
  wxTheApp->CallAfter([&] {
    wxDialog* window = dlg.GetDialogWindow();
    wxUIActionSimulator keyboard;
    // Clicks the background first, so the box is active before the keys are typed.
    keyboard.MouseMove(window->ClientToScreen(wxPoint(10, window->GetClientSize().y / 2)));
    keyboard.MouseClick();
    window->FindWindow(wxID_OK)->SetFocus();
    PumpEvents(100);
    keyboard.Char(WXK_RETURN);
    keyboard.Char(WXK_ESCAPE);
    PumpEvents(200);
    // Sampled after Enter and Escape but before Alt+F4. The box must still be running modally and
    // be shown at that point.
    stillOpenAfterKeys = window->IsModal() && window->IsShown();
    keyboard.Char(WXK_F4, wxMOD_ALT);
  });
  // Alt+F4 ends the modal loop with IDCANCEL, and the dialog window no longer exists afterwards.
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(stillOpenAfterKeys);
  EXPECT_EQ(dlg.GetDialogWindow(), nullptr);

  // The second DoModal makes a new window. The queued OK button event ends that run with IDOK.
  wxTheApp->CallAfter([&] {
    wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
    dlg.GetDialogWindow()->GetEventHandler()->ProcessEvent(click);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
}

}  // namespace
