// The frame's shell commands: Stop, Help, Close, the look setting, the row locators and the
// worker thread.
#include <gtk/gtk.h>
#include <wx/dcmemory.h>
#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/timer.h>
#include <wx/tooltip.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <thread>

#include "app/shell/ShellTestSupport.h"
#include "app/shell/TempFolder.h"
#include "support/ModalDialog.h"

namespace {

using MainFrameCommandsTest = ShellFrameTest;

// The ribbon's button bar that holds the button.
wxRibbonButtonBar* BarOf(CMainFrame* frame, int id) {
  // Each panel on the first ribbon page is taken to hold its button bar as its first child. The
  // first bar that knows the id is returned; otherwise a failure is recorded and nullptr comes
  // back.
  for (wxWindow* panel : frame->GetRibbonBar()->GetPage(0)->GetChildren()) {
    auto* buttons = wxDynamicCast(panel->GetChildren().front(), wxRibbonButtonBar);
    if (buttons != nullptr && buttons->GetItemById(id) != nullptr) return buttons;
  }
  ADD_FAILURE() << "no ribbon button " << id;
  return nullptr;
}

// Clicks a ribbon button the way the ribbon reports it: an event from the button's bar that
// travels up to the frame; the command runs once the click has been handled.
void ClickRibbonButton(CMainFrame* frame, int id) {
  wxRibbonButtonBar* buttons = BarOf(frame, id);
  if (buttons == nullptr) return;
  // The event carries the button id and is processed by the bar's own handler, so it reaches the
  // frame the way a real click would. The pumping runs any follow-up the command queued.
  wxRibbonButtonBarEvent event(wxEVT_RIBBONBUTTONBAR_CLICKED, id, buttons);
  event.SetEventObject(buttons);
  buttons->GetEventHandler()->ProcessEvent(event);
  PumpRounds(3);
}

// Waits for a modal dialog to be shown, runs the step on it and ends it with Cancel.
class ModalCloser {
 public:
  explicit ModalCloser(std::function<void(wxDialog*)> step) : step_(std::move(step)) {
    // The timer fires on the UI thread even inside the dialog's modal loop, and each tick checks
    // whether a modal dialog is shown yet. It is stopped before the step, which may pump events,
    // so that later ticks cannot run the step again on the same dialog.
    timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
      wxDialog* dialog = ShownModalDialog();
      if (dialog == nullptr) return;
      timer_.Stop();
      step_(dialog);
      // EndModal returns control to the code that opened the dialog, and closed_ is set only after
      // that.
      dialog->EndModal(wxID_CANCEL);
      closed_ = true;
    });
    timer_.Start(20);
  }
  bool Closed() const { return closed_; }

 private:
  std::function<void(wxDialog*)> step_;
  wxTimer timer_;
  bool closed_ = false;
};

// The middle of a ribbon button, on the screen.
wxPoint ButtonCentre(CMainFrame* frame, int id) {
  wxRibbonButtonBar* bar = BarOf(frame, id);
  const wxRect rect = bar->GetItemRect(id);
  // The item rectangle is converted to screen coordinates because wxUIActionSimulator moves the
  // real pointer on the screen.
  return bar->ClientToScreen(rect.GetPosition() + rect.GetSize() / 2);
}

bool StopEnabled(CMainFrame* frame) {
  // The frame's update handler is called directly and reads back whether it enabled the command.
  wxUpdateUIEvent event(ID_STOP_PROCESS);
  frame->OnUpdateStop(event);
  return event.GetEnabled();
}

TEST_F(MainFrameCommandsTest, StopAsksOnlyWhileBusyAndClearsTheFlagOnYes) {
  // While idle, Stop is disabled and OnStop shows no box at all.
  EXPECT_FALSE(StopEnabled(frame_));
  frame_->OnStop();
  EXPECT_TRUE(boxes_.Calls().empty());

  // With the busy flag at 1, the queued answers are used in order: No keeps the flag at 1 and Yes
  // clears it to 0.
  theApp.SetProcessRunning(1);
  EXPECT_TRUE(StopEnabled(frame_));
  boxes_.QueueAnswer(IDNO);
  frame_->OnStop();
  EXPECT_EQ(theApp.IsProcessRunning(), 1);
  boxes_.QueueAnswer(IDYES);
  frame_->OnStop();
  EXPECT_EQ(theApp.IsProcessRunning(), 0);

  const auto calls = boxes_.Calls();
  ASSERT_EQ(calls.size(), 2u);
  // Both boxes, the one answered No and the one answered Yes, must have the same text, caption,
  // style and owner.
  for (const auto& call : calls) {
    EXPECT_EQ(call.text, WString(u"Are you sure to stop the running process?"));
    EXPECT_EQ(call.caption, WString(kProductTitle));
    EXPECT_EQ(call.style, 0x44u);
    EXPECT_EQ(call.owner, frame_);
  }
  EXPECT_FALSE(StopEnabled(frame_));
}

TEST_F(MainFrameCommandsTest, CloseWhileBusyOnlyAsksToStopFirst) {
  // While busy, Close shows only an information box. It sets no exit code and opens no page.
  theApp.SetProcessRunning(1);
  frame_->OnClose();
  ASSERT_EQ(boxes_.Texts(),
            std::vector<WString>{u"Please stop the running process to close the application."});
  EXPECT_EQ(boxes_.Calls()[0].style, MB_OK | MB_ICONINFORMATION);
  EXPECT_FALSE(exitCode_.has_value());
  EXPECT_TRUE(shell_.Opened().empty());

  boxes_.Clear();
  // Yes to Stop clears the busy flag, so Close now asks for confirmation, and answering No leaves
  // the frame up with no exit code.
  boxes_.QueueAnswer(IDYES);
  frame_->OnStop();
  boxes_.QueueAnswer(IDNO);
  frame_->OnClose();
  EXPECT_EQ(boxes_.Texts().back(), WString(u"Do you want to close the application?"));
  EXPECT_EQ(boxes_.Calls().back().style, 0x24u);
  EXPECT_FALSE(exitCode_.has_value());
  EXPECT_TRUE(frame_->IsShown());
}

TEST_F(MainFrameCommandsTest, ConfirmedCloseCleansUpAndEndsWithCodeZero) {
  const WString temp = frame_->GetTempFolder();
  const std::filesystem::path tempPath(temp.ToUtf8());
  // The subfolder makes the removal recursive. The locator list gets one zeroed block and one null
  // slot for the cleanup to handle.
  std::filesystem::create_directories(tempPath / "sub");
  frame_->m_itemLocators.push_back(
      static_cast<OlmItemLocator*>(std::calloc(1, sizeof(OlmItemLocator))));
  frame_->m_itemLocators.push_back(nullptr);

  boxes_.QueueAnswer(IDYES);
  frame_->OnClose();

  EXPECT_EQ(exitCode_, 0);
  ASSERT_EQ(shell_.Opened().size(), 1u);
  EXPECT_EQ(shell_.Opened()[0].Find(u"https://zelqor-quillon.example/"), 0);
  EXPECT_FALSE(std::filesystem::exists(tempPath));
  EXPECT_TRUE(frame_->m_itemLocators.empty());
  EXPECT_EQ(frame_->m_strLogLine, WString(u"Application has been closed."));
}

TEST_F(MainFrameCommandsTest, ClosingTheWindowGoesThroughTheCloseCommand) {
  // Close() on the window reaches the same confirmation as OnClose, which the queued No answers.
  boxes_.QueueAnswer(IDNO);
  frame_->Close();
  PumpEvents();
  EXPECT_EQ(boxes_.Texts(), std::vector<WString>{u"Do you want to close the application?"});
  EXPECT_TRUE(frame_->IsShown());
  EXPECT_FALSE(exitCode_.has_value());
}

TEST_F(MainFrameCommandsTest, CloseWithTheTemporaryFolderGoneShowsNothingMore) {
  // Here the temporary folder was never made, so only the one confirmation appears before the exit
  // code 0.
  boxes_.QueueAnswer(IDYES);
  frame_->OnClose();
  EXPECT_EQ(boxes_.Calls().size(), 1u);
  EXPECT_EQ(exitCode_, 0);
  EXPECT_FALSE(
      std::filesystem::exists(std::filesystem::path(TempBase().ToUtf8()) / "ZelqorQUILLONTmpv2"));
}

TEST_F(MainFrameCommandsTest, HelpOpensTheHelpPageAlsoWhileBusy) {
  // Help ignores the busy flag and shows no box.
  theApp.SetProcessRunning(1);
  frame_->OnHelp();
  ASSERT_EQ(shell_.Opened().size(), 1u);
  EXPECT_EQ(shell_.Opened()[0].Find(u"https://zelqor-quillon.example/"), 0);
  EXPECT_TRUE(boxes_.Calls().empty());
}

TEST_F(MainFrameCommandsTest, WebPagesThatDoNotOpenAreNotReportedAndCloseStillEnds) {
  // A shell without a browser and a recording log target are installed. Both are restored before
  // the checks, so later tests get the fixture's shell and the previous log.
  ShellWithoutBrowser noBrowser;
  SetShellOpenService(&noBrowser);
  LogRecorder log;
  wxLog* previousLog = wxLog::SetActiveTarget(&log);
  frame_->OnHelp();
  boxes_.QueueAnswer(IDYES);
  frame_->OnClose();
  // Flushing passes any buffered messages to the recorder before it is removed.
  wxLog::FlushActive();
  wxLog::SetActiveTarget(previousLog);
  SetShellOpenService(&shell_);
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(exitCode_, 0);
}

TEST_F(MainFrameCommandsTest, RibbonButtonsReachTheirCommands) {
  // The busy flag makes Stop ask, and the single queued No answers it. Help adds one opened page
  // and no box.
  theApp.SetProcessRunning(1);
  boxes_.QueueAnswer(IDNO);
  ClickRibbonButton(frame_, ID_STOP_PROCESS);
  ClickRibbonButton(frame_, ID_HELP_PAGE);
  EXPECT_EQ(boxes_.Texts(), std::vector<WString>{u"Are you sure to stop the running process?"});
  EXPECT_EQ(shell_.Opened().size(), 1u);

  bool aboutShown = false;
  // About opens a modal dialog. The closer records whether that dialog is the frame's about dialog
  // window, then cancels it.
  ModalCloser closer(
      [&](wxDialog* dialog) { aboutShown = dialog == frame_->m_dlgAbout.GetDialogWindow(); });
  ClickRibbonButton(frame_, ID_ABOUT_BOX);
  EXPECT_TRUE(closer.Closed());
  EXPECT_TRUE(aboutShown);
}

// Real pointer input: a button whose command opened a modal window is lit no more once the
// window has closed and the pointer rests on another button.
TEST_F(MainFrameCommandsTest, AButtonThatOpenedAModalWindowIsNotLeftLit) {
  // Placing the frame at the screen origin and pumping lets the window settle before button
  // positions are read for real pointer moves.
  frame_->Move(0, 0);
  PumpEvents(300);
  wxUIActionSimulator input;
  // Each pair is the clicked button and the button the pointer moves to next, run in both
  // directions.
  for (const auto& [clicked, next] :
       {std::pair{ID_ABOUT_BOX, ID_OPEN_ARCHIVE}, std::pair{ID_OPEN_ARCHIVE, ID_ABOUT_BOX}}) {
    SCOPED_TRACE(clicked);
    // While the modal window is up, the pointer moves into it, away from the clicked button.
    ModalCloser closer([&](wxDialog* dialog) {
      input.MouseMove(dialog->GetScreenRect().GetPosition() + wxPoint(20, 20));
      PumpEvents(100);
    });
    input.MouseMove(ButtonCentre(frame_, clicked));
    PumpEvents(100);
    input.MouseClick();
    PumpUntil([&] { return closer.Closed(); }, std::chrono::seconds(10));
    PumpEvents(200);
    input.MouseMove(ButtonCentre(frame_, next));
    PumpEvents(200);
    EXPECT_TRUE(closer.Closed());
    // A bar has at most one hovered item, so "nothing hovered" is checked only when the two
    // buttons sit in different bars.
    EXPECT_EQ(BarOf(frame_, clicked)->GetActiveItem(), nullptr);
    if (BarOf(frame_, clicked) != BarOf(frame_, next)) {
      EXPECT_EQ(BarOf(frame_, clicked)->GetHoveredItem(), nullptr);
    }
    EXPECT_EQ(BarOf(frame_, next)->GetHoveredItem(), BarOf(frame_, next)->GetItemById(next));
  }
}

// The tooltip windows the desktop shows at the moment.
int ShownTooltips() {
  int shown = 0;
  // The list holds every visible-or-not top-level window. g_list_free frees only the list nodes,
  // not the windows.
  GList* windows = gtk_window_list_toplevels();
  for (GList* it = windows; it != nullptr; it = it->next) {
    GtkWidget* window = GTK_WIDGET(it->data);
    if (gtk_widget_get_visible(window) &&
        g_strcmp0(G_OBJECT_TYPE_NAME(window), "GtkTooltipWindow") == 0) {
      ++shown;
    }
  }
  g_list_free(windows);
  return shown;
}

// Real pointer input: the tooltip of Open, shown while the pointer rested on the button, is gone
// once the command's window opens in front, and the next button has its own again afterwards.
TEST_F(MainFrameCommandsTest, AButtonsTooltipIsGoneWhenItsCommandOpensAWindow) {
  frame_->Move(0, 0);
  PumpEvents(300);
  wxUIActionSimulator input;
  // Moving to a point near the centre and then to the centre creates motion over the button, so
  // the toolkit can show its tooltip.
  input.MouseMove(ButtonCentre(frame_, ID_OPEN_ARCHIVE) - wxPoint(2, 2));
  PumpEvents(50);
  input.MouseMove(ButtonCentre(frame_, ID_OPEN_ARCHIVE));
  const bool tooltipShown = PumpUntil([] { return ShownTooltips() > 0; }, std::chrono::seconds(5));
  // -1 stays if the step never ran.
  int tooltipsWhileOpen = -1;
  // With the window open, the step waits 300 ms before counting tooltips, giving a stale tooltip
  // time to be hidden.
  ModalCloser closer([&](wxDialog*) {
    PumpEvents(300);
    tooltipsWhileOpen = ShownTooltips();
  });
  input.MouseClick();
  PumpUntil([&] { return closer.Closed(); }, std::chrono::seconds(10));
  EXPECT_TRUE(tooltipShown);
  EXPECT_EQ(tooltipsWhileOpen, 0);
  // The next button the pointer rests on has its tooltip again. When the desktop draws it is the
  // toolkit's own timing, which under a virtual display does not always follow synthetic moves.
  for (int step = 4; step >= 0; --step) {
    // The pointer reaches the centre of About in five one-pixel steps, sending several motion
    // events over it.
    input.MouseMove(ButtonCentre(frame_, ID_ABOUT_BOX) - wxPoint(step, step));
    PumpEvents(30);
  }
  wxRibbonButtonBar* next = BarOf(frame_, ID_ABOUT_BOX);
  // This polls for up to 5 seconds until the bar has a tooltip set.
  ASSERT_TRUE(PumpUntil([&] { return next->GetToolTip() != nullptr; }, std::chrono::seconds(5)));
  EXPECT_EQ(next->GetToolTip()->GetTip(), "About Quillon.");
  EXPECT_EQ(next->GetHoveredItem(), next->GetItemById(ID_ABOUT_BOX));
}

// The darkest pixel's brightness (0 to 255) of a large ribbon button drawn with a white picture,
// that is of its label.
int DarkestLabelPixel(CMainFrame* frame, int state) {
  // The button is drawn into a 60 by 70 bitmap on white, with an all-white picture, so any dark
  // pixel belongs to the label.
  const wxRect rect(0, 0, 60, 70);
  wxImage white(32, 32);
  white.SetRGB(wxRect(0, 0, 32, 32), 255, 255, 255);
  const wxBitmap blank(white);
  wxBitmap picture(rect.GetSize());
  {
    wxMemoryDC dc(picture);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    frame->GetRibbonBar()->GetArtProvider()->DrawButtonBarButton(
        dc, BarOf(frame, ID_STOP_PROCESS), rect, wxRIBBON_BUTTON_NORMAL,
        state | wxRIBBON_BUTTONBAR_BUTTON_LARGE, "Stop", blank, blank);
  }
  const wxImage image = picture.ConvertToImage();
  int darkest = 255;
  for (int y = 0; y < image.GetHeight(); ++y) {
    for (int x = 0; x < image.GetWidth(); ++x) {
      // Brightness is the mean of the three channels, and the minimum over all pixels is kept.
      const int brightness = (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y)) / 3;
      darkest = std::min(darkest, brightness);
    }
  }
  return darkest;
}

// Stop is disabled while nothing runs: its label is greyed like its picture.
TEST_F(MainFrameCommandsTest, ADisabledButtonHasAGreyLabel) {
  // An enabled label must be darker than 80. A disabled one must lie between 110 and 200: grey,
  // yet still visible.
  const int enabled = DarkestLabelPixel(frame_, 0);
  const int disabled = DarkestLabelPixel(frame_, wxRIBBON_BUTTONBAR_BUTTON_DISABLED);
  EXPECT_LT(enabled, 80) << disabled;
  EXPECT_GT(disabled, 110);
  EXPECT_LT(disabled, 200) << "the label must stay readable";
}

TEST_F(MainFrameCommandsTest, FreeItemLocatorsSkipsEmptySlotsAndEmptiesTheVector) {
  // An empty list already returns TRUE. With three allocated blocks and three null slots it
  // returns TRUE again and leaves the vector empty.
  EXPECT_EQ(frame_->FreeItemLocators(), TRUE);
  for (int i = 0; i < 3; ++i) {
    frame_->m_itemLocators.push_back(
        static_cast<OlmItemLocator*>(std::malloc(sizeof(OlmItemLocator))));
    frame_->m_itemLocators.push_back(nullptr);
  }
  EXPECT_EQ(frame_->FreeItemLocators(), TRUE);
  EXPECT_TRUE(frame_->m_itemLocators.empty());
}

TEST_F(MainFrameCommandsTest, WorkerThreadRefusesASecondWorkerUntilTheFirstHasEnded) {
  // The first worker blocks on the shared future until the promise is set, so it stays alive while
  // a second start is tried.
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<int> runs{0};
  ASSERT_TRUE(frame_->StartWorkerThread([&](CMainFrame*) {
    released.wait();
    ++runs;
  }));
  EXPECT_TRUE(frame_->IsWorkerAlive());
  // The refused worker's function never runs, so runs ends at 2: the first worker and the one
  // started after it ended.
  EXPECT_FALSE(frame_->StartWorkerThread([&](CMainFrame*) { ++runs; }));
  release.set_value();
  while (frame_->IsWorkerAlive()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(frame_->StartWorkerThread([&](CMainFrame*) { ++runs; }));
  while (frame_->IsWorkerAlive()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(runs.load(), 2);
}

TEST_F(MainFrameCommandsTest, ALookValueIsWrittenBackToTheProfileUnchanged) {
  // The profile file is read directly, without the app, to check that the stored look is the
  // default.
  wxFileConfig profile(wxString(), wxString(), wxString::FromUTF8(ProfilePath()), wxString(),
                       wxCONFIG_USE_LOCAL_FILE);
  EXPECT_EQ(profile.ReadLong("/Settings/ApplicationLook", 0), kDefaultApplicationLook);
  EXPECT_EQ(theApp.m_nApplicationLook, kDefaultApplicationLook);

  // After 213 is written, a new frame loads it, and loading the frame leaves the stored value at
  // 213 rather than resetting it.
  theApp.WriteProfileInt(kApplicationLookEntry, 213);
  frame_->Destroy();
  frame_ = new CMainFrame();
  EXPECT_EQ(theApp.m_nApplicationLook, 213);
  ASSERT_TRUE(frame_->LoadFrame(wxSize(800, 600)));
  EXPECT_EQ(theApp.GetProfileInt(kApplicationLookEntry, 0), 213);
}

TEST_F(MainFrameCommandsTest, RibbonHoldsOneCategoryWithThreePanelsOfCommands) {
  wxRibbonBar* ribbon = frame_->GetRibbonBar();
  ASSERT_EQ(ribbon->GetPageCount(), 1u);
  wxRibbonPage* category = ribbon->GetPage(0);
  EXPECT_EQ(category->GetLabel(), "Zelqor Quillon Converter");
  // Button ids are compared as raw numbers, in bar order, for each of the three panels.
  const std::vector<std::pair<wxString, std::vector<int>>> expected = {
      {"Zelqor Quillon Converter", {313, 314, 343, 317}},
      {"Recovery Snapshots", {318, 319}},
      {"About Quillon", {322, 323}},
  };
  const wxWindowList& panels = category->GetChildren();
  ASSERT_EQ(panels.size(), expected.size());
  size_t index = 0;
  for (wxWindow* window : panels) {
    // Each child of the page must be a panel whose first child is a button bar.
    auto* panel = wxDynamicCast(window, wxRibbonPanel);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetLabel(), expected[index].first);
    auto* buttons = wxDynamicCast(panel->GetChildren().front(), wxRibbonButtonBar);
    ASSERT_NE(buttons, nullptr);
    ASSERT_EQ(buttons->GetButtonCount(), expected[index].second.size());
    for (size_t b = 0; b < buttons->GetButtonCount(); ++b) {
      EXPECT_EQ(buttons->GetItemId(buttons->GetItem(b)), expected[index].second[b]);
    }
    ++index;
  }
}

}  // namespace
