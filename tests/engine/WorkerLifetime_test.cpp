#include <gtest/gtest.h>
#include <wx/weakref.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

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

// A stopped worker that still has a box to show (the end of a listing, a preview or a snapshot)
// when the user closes the program: once the close question is answered, the box is not shown,
// and the process ends after the worker.
TEST_F(WorkerLifetimeTest, AWorkerShowsNoBoxAfterTheCloseAnswer) {
  std::atomic<bool> closeAnswered{false};
  CloseSequence sequence(frame_, [&] { closeAnswered = true; });
  theApp.SetProcessRunning(1);
  ASSERT_TRUE(frame_->StartWorkerThread([&](CMainFrame* frame) {
    while (!closeAnswered.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    frame->ShowInformation(u"worker done");
    sequence.Add("worker asked for its box");
  }));
  frame_->OnStop();
  frame_->OnClose();
  EXPECT_EQ(sequence.Events(),
            (std::vector<std::string>{"box: Are you sure to stop the running process?",
                                      "box: Do you want to close the application?",
                                      "worker asked for its box", "exit"}));
}

}  // namespace
