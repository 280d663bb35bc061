#include <gtest/gtest.h>
#include <wx/weakref.h>

#include <atomic>

#include "EngineTestSupport.h"
#include "app/viewer/BrevindListCtrl.h"
#include "archive/OlmMessages.h"

namespace {

constexpr char16_t kLastLine[] = u"worker ended";

class WorkerLifetimeTest : public EngineFrameTest {};

// A worker that keeps handing work to the UI thread until it is asked to stop, then appends a
// last log line. The frame goes while the worker waits for the UI thread: the frame must end
// the worker, serving its calls, instead of waiting for it with the UI thread blocked.
TEST_F(WorkerLifetimeTest, DestroyingTheFrameEndsAWorkerThatWaitsForTheUiThread) {
  std::atomic<int> uiCalls{0};
  std::atomic<bool> lastLineShown{false};
  theApp.SetProcessRunning(1);
  ASSERT_TRUE(frame_->StartWorkerThread([&](CMainFrame* frame) {
    while (theApp.IsProcessRunning() != 0) RunOnUiThread([&] { ++uiCalls; });
    frame->m_strLogLine = kLastLine;
    SendMessage(frame, WM_APPEND_LOG, 0, 0);
    CBrevindListCtrl* log = frame->GetLogList();
    lastLineShown = log->GetItemText(log->GetItemCount() - 1, 0) == WString(kLastLine);
  }));
  while (uiCalls.load() == 0) PumpEvents(1);

  wxWeakRef<CMainFrame> frame(frame_);
  frame_->Destroy();
  frame_ = nullptr;
  PumpEvents();

  EXPECT_FALSE(frame) << "the frame outlived its destruction";
  EXPECT_TRUE(lastLineShown) << "the worker's last window update did not reach the log";
  EXPECT_EQ(theApp.IsProcessRunning(), 0);
}

}  // namespace
