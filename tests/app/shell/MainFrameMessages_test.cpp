// The frame's private messages: progress, caption, and that the progress messages run on the
// sending thread.
#include <wx/event.h>

#include <chrono>
#include <cstdint>
#include <future>
#include <thread>

#include "app/shell/CaptionBar.h"
#include "app/shell/RibbonStatusBar.h"
#include "app/shell/ShellTestSupport.h"
#include "archive/OlmMessages.h"
#include "platform/ui/WxDispatcher.h"

namespace {

using MainFrameMessagesTest = ShellFrameTest;

// A listing of more than 65,535 entries needs its whole count as the range, or the bar would be
// full long before the end.
TEST_F(MainFrameMessagesTest, ProgressResetTakesBothBoundsWholeAndZeroesThePosition) {
  // Each case sends the lower bound in wParam and the upper in lParam. Bounds above 16 bits come
  // back whole, and an upper of 0xFFFFFFFF comes back as 0x7FFFFFFF, the largest int.
  struct Case {
    WPARAM lower;
    LPARAM upper;
    int expectedLower;
    int expectedUpper;
  };
  const Case cases[] = {
      {0, 1000, 0, 1000},
      {0, 100000, 0, 100000},
      {0x10005, 0x2FFFF, 0x10005, 0x2FFFF},
      {0, 0xFFFFFFFF, 0, 0x7FFFFFFF},
      {0, 0, 0, 0},
  };
  ProgressGauge* gauge = frame_->GetProgressGauge();
  for (const Case& c : cases) {
    // The position is non-zero before every reset, so the zero read afterwards shows that the
    // reset cleared it.
    gauge->SetPos(77);
    EXPECT_EQ(SendMessage(frame_, WM_PROGRESS_RESET, c.lower, c.upper), 1);
    EXPECT_EQ(gauge->GetLower(), c.expectedLower) << c.upper;
    EXPECT_EQ(gauge->GetUpper(), c.expectedUpper) << c.upper;
    EXPECT_EQ(gauge->GetPos(), 0);
  }
}

// The step carries an absolute position, not an increment: 250 then 1 leaves 1, not 251. Zero, and
// values that are negative read as int, such as 0x80000000, leave the position as it was, yet the
// message still returns 1.
TEST_F(MainFrameMessagesTest, ProgressStepAppliesOnlyPositivePositions) {
  SendMessage(frame_, WM_PROGRESS_RESET, 0, 1000);
  ProgressGauge* gauge = frame_->GetProgressGauge();
  EXPECT_EQ(SendMessage(frame_, WM_PROGRESS_STEP, 250, 0), 1);
  EXPECT_EQ(gauge->GetPos(), 250);
  for (const WPARAM ignored : {WPARAM{0}, WPARAM{0x80000000u}, WPARAM{0xFFFFFFFFu}}) {
    EXPECT_EQ(SendMessage(frame_, WM_PROGRESS_STEP, ignored, 0), 1);
    EXPECT_EQ(gauge->GetPos(), 250) << ignored;
  }
  EXPECT_EQ(SendMessage(frame_, WM_PROGRESS_STEP, 1, 0), 1);
  EXPECT_EQ(gauge->GetPos(), 1);
}

// With bounds 100 and 300 and position 150, the shown gauge has range 300 - 100 = 200 and value
// 150 - 100 = 50. The widget counts from the lower bound, and the stored position is applied when
// the gauge is shown.
TEST_F(MainFrameMessagesTest, GaugeShowsTheStoredPositionWhenShownAndWhileShown) {
  wxGauge* gauge = frame_->GetProgressGauge();
  SendMessage(frame_, WM_PROGRESS_RESET, 100, 300);
  SendMessage(frame_, WM_PROGRESS_STEP, 150, 0);
  gauge->Show();
  EXPECT_EQ(gauge->GetRange(), 200);
  EXPECT_EQ(gauge->GetValue(), 50);
  // While the gauge is shown, position 200 appears as 200 - 100 = 100.
  SendMessage(frame_, WM_PROGRESS_STEP, 200, 0);
  PumpEvents(200);
  EXPECT_EQ(gauge->GetValue(), 100);
}

// With the real UI dispatcher a handler that needed the UI thread would wait for this thread,
// which is not pumping events: the worker could never finish.
TEST_F(MainFrameMessagesTest, ProgressMessagesFromAWorkerNeedNoTripToTheUiThread) {
  WxDispatcher dispatcher;
  UiDispatcher* previous = SetUiDispatcher(&dispatcher);
  // The worker sends 50,000 steps while this thread sits in wait_for. If any step were handed to
  // the UI thread, the worker would stall and the wait would time out.
  auto worker = std::async(std::launch::async, [this] {
    SendMessage(frame_, WM_PROGRESS_RESET, 0, 60000);
    for (WPARAM position = 1; position <= 50000; ++position) {
      SendMessage(frame_, WM_PROGRESS_STEP, position, 0);
    }
  });
  const bool finished = worker.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
  // A stalled worker gets one round of events pumped before worker.wait() blocks on it.
  if (!finished) PumpEvents(100);
  worker.wait();
  SetUiDispatcher(previous);
  EXPECT_TRUE(finished);
  EXPECT_EQ(frame_->GetProgressGauge()->GetPos(), 50000);
}

TEST_F(MainFrameMessagesTest, GaugeSitsBetween280FromEitherEdgeAndHasNoWidthOnNarrowBars) {
  // The gauge keeps 280 pixels from each edge: 1600 - 2 * 280 = 1040. At 561 one pixel is left; at
  // 560 or less the width is 0, never negative.
  EXPECT_EQ(CRibbonStatusBarCls::GaugeRect(1600), wxRect(280, 3, 1040, 17));
  EXPECT_EQ(CRibbonStatusBarCls::GaugeRect(561).width, 1);
  EXPECT_EQ(CRibbonStatusBarCls::GaugeRect(560).width, 0);
  EXPECT_EQ(CRibbonStatusBarCls::GaugeRect(300).width, 0);
  const int barWidth = frame_->m_wndStatusBar->GetSize().x;
  // The frame's gauge follows the same rule for the bar's real width, and it starts hidden.
  EXPECT_EQ(frame_->GetProgressGauge()->GetRect(), CRibbonStatusBarCls::GaugeRect(barWidth));
  EXPECT_FALSE(frame_->GetProgressGauge()->IsShown());
}

TEST_F(MainFrameMessagesTest, CaptionShowsTheProductTitleThenEachNewText) {
  EXPECT_EQ(frame_->GetCaptionBar()->GetText(), WString(kProductTitle));
  // WM_UPDATE_CAPTION carries no text. The handler takes it from m_strCaptionText and leaves that
  // field as it was, and the window title keeps its fixed text.
  frame_->m_strCaptionText = u"Inbox";
  EXPECT_EQ(SendMessage(frame_, WM_UPDATE_CAPTION, 0, 0), 1);
  EXPECT_EQ(frame_->GetCaptionBar()->GetText(), WString(u"Inbox"));
  EXPECT_EQ(frame_->m_strCaptionText, WString(u"Inbox"));
  EXPECT_EQ(frame_->GetTitle(), wxString("Zelqor Quillon Converter(Demo) v18.0"));
  EXPECT_EQ(frame_->GetCaptionBar()->TextFont().GetWeight(), wxFONTWEIGHT_NORMAL);
}

TEST_F(MainFrameMessagesTest, UnknownMessagesAreNotHandled) {
  EXPECT_EQ(SendMessage(frame_, WM_TREE_ITEM_RCLICKED, 4, 0), 0);
  // HandlesOnAnyThread names the messages the frame may handle off the UI thread: progress steps
  // are among them, log appends are not.
  EXPECT_FALSE(frame_->HandlesOnAnyThread(WM_APPEND_LOG));
  EXPECT_TRUE(frame_->HandlesOnAnyThread(WM_PROGRESS_STEP));
}

}  // namespace
