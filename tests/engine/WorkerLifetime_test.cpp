#include <gtest/gtest.h>
#include <wx/weakref.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "EngineTestSupport.h"
#include "app/grid/BrevindGridCtrl.h"
#include "app/shell/AppGlobals.h"
#include "app/viewer/BrevindListCtrl.h"
#include "archive/OlmMessages.h"
#include "support/CountingDispatcher.h"
#include "support/EventPump.h"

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

// Keeps the question up, serving the UI thread's queue as its modal loop does, until the worker's
// request for its box has been served there; then gives the answer.
class HeldQuestion : public CloseSequence {
 public:
  HeldQuestion(CMainFrame* frame, const WString& question, int answer,
               const CountingDispatcher& dispatcher)
      : CloseSequence(frame, nullptr),
        question_(question),
        answer_(answer),
        dispatcher_(dispatcher) {}

  int Show(HWND owner, const WString& text, const WString& caption, UINT style) override {
    if (text != question_) return CloseSequence::Show(owner, text, caption, style);
    Add("box: " + text.ToUtf8());
    const int served = dispatcher_.Served();
    up_ = true;
    PumpUntil([&] { return dispatcher_.Served() > served; });
    Add(answer_ == IDYES ? "question answered Yes" : "question answered No");
    return answer_;
  }
  bool Up() const { return up_.load(); }

 private:
  const WString question_;
  const int answer_;
  const CountingDispatcher& dispatcher_;
  std::atomic<bool> up_{false};
};

struct HeldQuestionCase {
  const char* name;
  bool stop;  // the Stop question, or else the close question
  int answer;
  std::vector<std::string> events;
};

void PrintTo(const HeldQuestionCase& c, std::ostream* os) {
  *os << c.name;
}

class BoxOverAQuestionTest : public EngineFrameTest,
                             public ::testing::WithParamInterface<HeldQuestionCase> {
 protected:
  void SetUp() override {
    EngineFrameTest::SetUp();
    SetUiDispatcher(&counting_);
  }
  void TearDown() override {
    SetUiDispatcher(&dispatcher_);
    EngineFrameTest::TearDown();
  }
  CountingDispatcher counting_;
};

// A worker (a scan that ran on after Stop, say) asks for its box while the user has a question
// up: its box waits for the answer instead of opening over the question and taking the key meant
// for it; after a Yes to the close question it is never shown.
TEST_P(BoxOverAQuestionTest, AWorkersBoxWaitsForTheQuestionsAnswer) {
  const HeldQuestionCase& c = GetParam();
  const WString question = c.stop ? u"Are you sure to stop the running process?"
                                  : u"Do you want to close the application?";
  HeldQuestion sequence(frame_, question, c.answer, counting_);
  theApp.SetProcessRunning(c.stop ? 1 : 0);
  ASSERT_TRUE(frame_->StartWorkerThread([&](CMainFrame* frame) {
    while (!sequence.Up()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    sequence.Add("worker asked for its box");
    const int answer = ShowMessageBox(frame, u"worker done", kProductTitle, MB_OK);
    sequence.Add("worker's box answered " + std::to_string(answer));
  }));
  if (c.stop) {
    frame_->OnStop();
  } else {
    frame_->OnClose();
  }
  WaitForWorker();
  EXPECT_EQ(sequence.Events(), c.events);
}

INSTANTIATE_TEST_SUITE_P(
    Questions, BoxOverAQuestionTest,
    ::testing::Values(
        HeldQuestionCase{"CloseAnsweredNo",
                         false,
                         IDNO,
                         {"box: Do you want to close the application?", "worker asked for its box",
                          "question answered No", "box: worker done", "worker's box answered 1"}},
        HeldQuestionCase{"CloseAnsweredYes",
                         false,
                         IDYES,
                         {"box: Do you want to close the application?", "worker asked for its box",
                          "question answered Yes", "worker's box answered 2", "exit"}},
        HeldQuestionCase{
            "StopAnsweredYes",
            true,
            IDYES,
            {"box: Are you sure to stop the running process?", "worker asked for its box",
             "question answered Yes", "box: worker done", "worker's box answered 1"}}),
    [](const ::testing::TestParamInfo<HeldQuestionCase>& info) { return info.param.name; });

// A shell that throws instead of opening a page: a confirmed close fails on its way.
class FailingShell : public ShellOpenService {
 public:
  bool Open(const WString&) override { throw std::runtime_error("no desktop"); }
};

// A confirmed close that fails on its way leaves the window as the user had it: the grid's rows
// keep their locators, a later scan runs to its end and its box shows.
TEST_F(WorkerLifetimeTest, ACloseThatFailsLeavesTheWindowUsable) {
  OpenGeneratedArchive();
  const std::vector<std::string> tree = FolderTreeLines();
  const HTREEITEM inbox =
      FolderNode({"Accounts", "anna.berg@example.com", "com.microsoft.__Messages", "Inbox"});
  ASSERT_NE(inbox, nullptr);
  ASSERT_EQ(
      SendMessage(frame_, WM_TREE_ITEM_CLICKED, TVHT_ONITEMLABEL, reinterpret_cast<LPARAM>(inbox)),
      1);
  WaitForWorker();
  const std::vector<OlmItemLocator*> locators = frame_->m_itemLocators;
  ASSERT_EQ(locators.size(), 14u);

  FailingShell shell;
  SetShellOpenService(&shell);
  boxes_.Clear();
  boxes_.QueueAnswer(IDYES);
  frame_->OnClose();
  SetShellOpenService(&shell_);

  EXPECT_FALSE(exitCode_.has_value());
  EXPECT_EQ(frame_->m_itemLocators, locators);
  CBrevindGridCtrl* grid = frame_->m_pItemGrid;
  ASSERT_EQ(grid->GetRowCount(), 14);
  for (int id = 0; id < grid->GetRowCount(); ++id) {
    EXPECT_EQ(grid->FindRowByID(id)->data, reinterpret_cast<std::uintptr_t>(locators[id]));
  }

  boxes_.Clear();
  OpenGeneratedArchive();
  EXPECT_EQ(FolderTreeLines(), tree);
  EXPECT_EQ(boxes_.Texts(),
            std::vector<WString>{u"Scanning process completed for selected olm file, click on "
                                 u"folder to see email items."});
}

}  // namespace
