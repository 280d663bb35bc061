// The program's message boxes as shown: caption, text, the icon the style names and the buttons,
// and the answer of the button pressed.
#include "platform/MessageBox.h"

#include <gtest/gtest.h>
#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/dialog.h>
// The generic message dialog's header needs the message dialogs' base declared first.
// clang-format off
#include <wx/msgdlg.h>
#include <wx/generic/msgdlgg.h>
// clang-format on
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/ui/WxDispatcher.h"
#include "support/CountingDispatcher.h"
#include "support/EventPump.h"
#include "support/ModalDialog.h"

namespace {

// What a box showed while it was modal.
struct ShownBox {
  wxString caption;
  wxString text;
  std::vector<wxImage> icons;
  std::vector<int> buttons;
};

void Collect(wxWindow* window, ShownBox& box) {
  for (wxWindow* child : window->GetChildren()) {
    if (!child->IsShown()) continue;
    if (auto* picture = wxDynamicCast(child, wxStaticBitmap)) {
      box.icons.push_back(picture->GetBitmap().ConvertToImage());
    } else if (auto* label = wxDynamicCast(child, wxStaticText)) {
      box.text += label->GetLabelText();
    } else if (auto* button = wxDynamicCast(child, wxButton)) {
      box.buttons.push_back(button->GetId());
    }
    Collect(child, box);
  }
}

bool SameImage(const wxImage& a, const wxImage& b) {
  return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize() &&
         std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
}

// Shows a box through the program's service; once it is modal, reads it and presses a button.
int ShowAndPress(UINT style, int button, ShownBox& shown) {
  wxTimer presser;
  presser.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    wxDialog* dialog = ShownModalDialog();
    if (dialog == nullptr) return;
    presser.Stop();
    shown.caption = dialog->GetTitle();
    Collect(dialog, shown);
    wxWindow* pressed = dialog->FindWindow(button);
    if (pressed == nullptr) {
      dialog->EndModal(wxID_ABORT);
      return;
    }
    wxCommandEvent click(wxEVT_BUTTON, button);
    click.SetEventObject(pressed);
    pressed->GetEventHandler()->ProcessEvent(click);
  });
  presser.Start(20);
  return ShowMessageBox(nullptr, u"The archive could not be read.", u"Zelqor Quillon Converter",
                        style);
}

TEST(MessageBoxTest, ShowsTheIconOfItsStyleAndAnswersWithTheButtonPressed) {
  WxPlatformServices services(false);
  const struct {
    UINT style;
    long icon;  // wxICON_NONE: no picture at all
    std::vector<int> buttons;
    int press;
    int answer;
  } cases[] = {
      {MB_OK | MB_ICONINFORMATION, wxICON_INFORMATION, {wxID_OK}, wxID_OK, IDOK},
      {MB_YESNO | MB_ICONQUESTION, wxICON_QUESTION, {wxID_YES, wxID_NO}, wxID_NO, IDNO},
      {MB_YESNO | MB_ICONWARNING, wxICON_WARNING, {wxID_YES, wxID_NO}, wxID_YES, IDYES},
      {MB_OKCANCEL | MB_ICONWARNING, wxICON_WARNING, {wxID_OK, wxID_CANCEL}, wxID_CANCEL, IDCANCEL},
      {MB_OK, wxICON_NONE, {wxID_OK}, wxID_OK, IDOK},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    ShownBox shown;
    EXPECT_EQ(ShowAndPress(c.style, c.press, shown), c.answer);
    EXPECT_EQ(shown.caption, "Zelqor Quillon Converter");
    EXPECT_EQ(shown.text, "The archive could not be read.");
    std::vector<int> buttons = shown.buttons;
    std::sort(buttons.begin(), buttons.end());
    EXPECT_EQ(buttons, c.buttons);
    if (c.icon == wxICON_NONE) {
      EXPECT_TRUE(shown.icons.empty());
    } else {
      ASSERT_EQ(shown.icons.size(), 1u);
      const wxImage expected = wxBitmap(wxArtProvider::GetMessageBoxIcon(c.icon)).ConvertToImage();
      EXPECT_TRUE(SameImage(shown.icons.front(), expected));
      for (long other : {wxICON_INFORMATION, wxICON_QUESTION, wxICON_WARNING}) {
        if (other == c.icon) continue;
        EXPECT_FALSE(SameImage(shown.icons.front(),
                               wxBitmap(wxArtProvider::GetMessageBoxIcon(other)).ConvertToImage()))
            << "looks like icon " << other;
      }
    }
  }
}

// A question left unanswered takes its safe answer: Escape, typed as a user types it, and the
// box's own close (what a window manager's close button asks of it) answer No on a Yes/No box;
// Return still takes the default button, and Escape on OK/Cancel stays Cancel.
TEST(MessageBoxTest, EscapeAndClosingTheBoxGiveTheQuestionsSafeAnswer) {
  WxPlatformServices services(false);
  enum class Leave { Escape, Return, Close };
  const struct {
    UINT style;
    Leave leave;
    int answer;
  } cases[] = {
      {MB_YESNO | MB_ICONQUESTION, Leave::Escape, IDNO},
      {MB_YESNO | MB_ICONQUESTION, Leave::Close, IDNO},
      {MB_YESNO | MB_ICONQUESTION, Leave::Return, IDYES},
      {MB_OKCANCEL | MB_ICONWARNING, Leave::Escape, IDCANCEL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.leave));
    wxTimer leaver;
    leaver.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      wxDialog* dialog = ShownModalDialog();
      if (dialog == nullptr) return;
      leaver.Stop();
      if (c.leave == Leave::Close) {
        dialog->Close();
        return;
      }
      // The keys reach the box once a click has given it the keyboard.
      wxUIActionSimulator keyboard;
      keyboard.MouseMove(dialog->ClientToScreen(wxPoint(10, 10)));
      keyboard.MouseClick();
      PumpEvents(100);
      keyboard.Char(c.leave == Leave::Escape ? WXK_ESCAPE : WXK_RETURN);
    });
    leaver.Start(20);
    // A key that never arrives fails the case instead of holding the suite.
    wxTimer giveUp;
    giveUp.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
      if (wxDialog* dialog = ShownModalDialog()) dialog->EndModal(wxID_ABORT);
    });
    giveUp.StartOnce(10000);
    EXPECT_EQ(ShowMessageBox(nullptr, u"Do you want to close the application?",
                             u"Zelqor Quillon Converter", c.style),
              c.answer);
  }
}

// A worker's box asked for while a dialog other than a box is up (the About box, say) waits for
// it to close, then shows; the box's own dialog is counted in and out in balance, so that a later
// box still shows.
TEST(MessageBoxTest, AWorkersBoxWaitsForAModalDialogThenShows) {
  WxPlatformServices services(false);
  CountingDispatcher dispatcher;
  SetUiDispatcher(&dispatcher);
  bool aboutUp = false;
  std::vector<bool> boxesOverAbout;
  // Presses OK on the worker's box whenever one is up, noting whether About was up under it.
  wxTimer presser;
  presser.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    for (wxWindow* window : wxTopLevelWindows) {
      auto* box = wxDynamicCast(window, wxGenericMessageDialog);
      if (box == nullptr || !box->IsModal()) continue;
      boxesOverAbout.push_back(aboutUp);
      box->EndModal(wxID_OK);
      return;
    }
  });
  presser.Start(20);
  std::atomic<int> answered{0};
  auto askFromWorker = [&] {
    return std::thread([&] {
      if (ShowMessageBox(nullptr, u"Scanning process completed", u"Title", MB_OK) == IDOK) {
        ++answered;
      }
    });
  };

  wxDialog about(nullptr, wxID_ANY, "About");
  std::thread worker;
  wxTimer closer;
  closer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (dispatcher.Served() == 0) return;  // the worker's request not decided yet
    closer.Stop();
    aboutUp = false;
    about.EndModal(wxID_OK);
  });
  wxTheApp->CallAfter([&] {
    aboutUp = true;
    worker = askFromWorker();
    closer.Start(100);
  });
  about.ShowModal();
  ASSERT_TRUE(PumpUntil([&] { return answered.load() == 1; }));
  worker.join();
  EXPECT_EQ(boxesOverAbout, std::vector<bool>{false});

  std::thread later = askFromWorker();
  EXPECT_TRUE(PumpUntil([&] { return answered.load() == 2; }));
  later.join();
  EXPECT_EQ(boxesOverAbout, (std::vector<bool>{false, false}));
  SetUiDispatcher(nullptr);
}

}  // namespace
