/*
 * Tests that messages and message boxes reach their handlers on the right thread, using a
 * dispatcher that runs queued tasks on a thread of its own. RunAndWait queues a task and blocks
 * the caller until it has run. ServeUntil lets a task on that thread drain later requests, as a
 * modal loop would. RecordingTarget notes the thread each message was handled on. Each test that
 * installs a global dispatcher or box service sets it back to nullptr before its locals are
 * destroyed.
 */
#include "platform/Messages.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/MessageBox.h"

namespace {

// A stand-in UI thread: runs queued tasks on its own thread.
class ThreadDispatcher : public UiDispatcher {
 public:
  // thread_ is declared last, so it starts only after the mutex, condition variable, queue and
  // flags it uses in Loop have been built.
  ThreadDispatcher() : thread_([this] { Loop(); }) {}
  ~ThreadDispatcher() override {
    {
      std::lock_guard lock(mutex_);
      // stop_ is set under the lock so Loop's wait sees it. Loop returns only once the queue is
      // empty, so tasks already queued still run before the join.
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  bool IsUiThread() const override { return std::this_thread::get_id() == thread_.get_id(); }
  // done, doneMutex and doneCv are locals captured by reference by the queued task. That is sound
  // only because this call does not return until the task has set done.
  void RunAndWait(const std::function<void()>& task) override {
    std::mutex doneMutex;
    std::condition_variable doneCv;
    bool done = false;
    {
      std::lock_guard lock(mutex_);
      tasks_.push_back([&] {
        task();
        // notify_all runs while doneMutex is still held, so the waiting caller cannot see done,
        // return and destroy doneCv before the notify has finished.
        std::lock_guard l(doneMutex);
        done = true;
        doneCv.notify_all();
      });
    }
    wake_.notify_all();
    std::unique_lock l(doneMutex);
    // The predicate covers a task that finishes before the wait starts, and spurious wakeups.
    doneCv.wait(l, [&] { return done; });
  }
  std::thread::id Id() const { return thread_.get_id(); }
  // The tasks that have run to their end.
  int Served() const { return served_.load(); }
  // Runs queued tasks on the stand-in UI thread, as a modal loop does, until done() holds; false
  // when it did not within 10 s.
  bool ServeUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::unique_lock lock(mutex_);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      // The 1 ms timeout makes done() get checked again even when no task arrives, because the
      // counters it reads change on other threads without signalling wake_.
      if (!wake_.wait_for(lock, std::chrono::milliseconds(1), [&] { return !tasks_.empty(); })) {
        continue;
      }
      RunFront(lock);
    }
    return true;
  }

 private:
  void Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return stop_ || !tasks_.empty(); });
      if (tasks_.empty()) return;
      RunFront(lock);
    }
  }
  // The lock is released while the task runs, so other threads can queue work and a task can call
  // ServeUntil without deadlocking. served_ counts only tasks that have returned.
  void RunFront(std::unique_lock<std::mutex>& lock) {
    auto task = std::move(tasks_.front());
    tasks_.pop_front();
    lock.unlock();
    task();
    ++served_;
    lock.lock();
  }
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  bool stop_ = false;
  // Atomic because Served is read from threads that do not hold mutex_.
  std::atomic<int> served_{0};
  std::thread thread_;
};

class RecordingTarget : public MessageTarget {
 public:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    handledOn = std::this_thread::get_id();
    // Summing the arguments shows that all three arrived. For example, WM_USER, 2, 3 gives WM_USER
    // + 5.
    return static_cast<LRESULT>(message + wParam + static_cast<WPARAM>(lParam));
  }
  // Only kThreadSafe may be handled on the sender's own thread.
  bool HandlesOnAnyThread(UINT message) const override { return message == kThreadSafe; }
  static constexpr UINT kThreadSafe = WM_USER + 1;
  std::thread::id handledOn;
};

TEST(SendMessage, RunsDirectlyWithoutAUi) {
  RecordingTarget target;
  EXPECT_EQ(SendMessage(&target, WM_USER, 2, 3), static_cast<LRESULT>(WM_USER + 5));
  EXPECT_EQ(target.handledOn, std::this_thread::get_id());
  // A null target yields 0.
  EXPECT_EQ(SendMessage(nullptr, WM_USER, 0, 0), 0);
}

TEST(SendMessage, HopsToTheUiThreadUnlessTheMessageIsThreadSafe) {
  ThreadDispatcher ui;
  SetUiDispatcher(&ui);
  RecordingTarget target;
  std::thread worker([&] {
    EXPECT_EQ(SendMessage(&target, WM_USER, 1, 0), static_cast<LRESULT>(WM_USER + 1));
    EXPECT_EQ(target.handledOn, ui.Id());
    // The thread-safe message is handled on the worker, not moved to the UI thread.
    SendMessage(&target, RecordingTarget::kThreadSafe, 0, 0);
    EXPECT_EQ(target.handledOn, std::this_thread::get_id());
  });
  worker.join();
  SetUiDispatcher(nullptr);
}

TEST(MessageBoxes, AreRecordedOnTheUiThreadWithTheApplicationTitle) {
  ThreadDispatcher ui;
  SetUiDispatcher(&ui);
  MessageBoxRecorder recorder;
  SetMessageBoxService(&recorder);
  SetApplicationTitle(u"Title");
  // Only one answer is queued, so the first box takes IDNO and the second box gets IDYES.
  recorder.QueueAnswer(IDNO);
  std::thread worker([&] {
    EXPECT_EQ(AfxMessageBox(u"first"), IDNO);
    EXPECT_EQ(ShowMessageBox(nullptr, u"second", u"Other", MB_YESNO | MB_ICONQUESTION), IDYES);
  });
  worker.join();
  SetMessageBoxService(nullptr);
  SetUiDispatcher(nullptr);
  const auto calls = recorder.Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].text, u"first");
  EXPECT_EQ(calls[0].caption, u"Title");
  // The one-argument form takes its caption from SetApplicationTitle and its style is MB_OK with
  // the warning icon.
  EXPECT_EQ(calls[0].style, MB_OK | MB_ICONWARNING);
  EXPECT_EQ(calls[1].caption, u"Other");
}

// Workers ask for boxes one after the other while the UI thread's question is up, its modal loop
// serving their requests: they show once it has closed, in the order asked; a silence while it is
// still up answers them IDCANCEL at once, unshown.
TEST(MessageBoxes, WorkersBoxesWaitForTheBoxUpInTheOrderAskedUnlessSilenced) {
  // Each pass builds a fresh dispatcher and box service, and removes them again before the next
  // pass.
  for (const bool silence : {false, true}) {
    SCOPED_TRACE(silence ? "silenced while the question is up" : "question answered");
    ThreadDispatcher ui;
    SetUiDispatcher(&ui);
    constexpr int kWorkers = 3;
    std::atomic<bool> questionUp{false};
    std::atomic<int> workersAsked{0};
    std::atomic<int> workersAnswered{0};
    std::vector<int> answers(kWorkers, 0);
    struct HeldQuestion : MessageBoxService {
      std::function<void()> whileUp;
      std::vector<std::string> texts;
      // The question's Show runs whileUp before it returns, so the question stays up while the
      // workers ask. texts records the order in which the boxes actually show.
      int Show(HWND, const WString& text, const WString&, UINT) override {
        texts.push_back(text.ToUtf8());
        if (text == u"question") {
          whileUp();
          texts.push_back("question closed");
        }
        return IDOK;
      }
    } boxes;
    boxes.whileUp = [&] {
      questionUp = true;
      EXPECT_TRUE(ui.ServeUntil([&] { return workersAsked.load() == kWorkers; }));
      if (!silence) return;
      // Silencing happens while the question is still up, so the waiting workers are answered
      // without being shown.
      SilenceMessageBoxes(true);
      EXPECT_TRUE(ui.ServeUntil([&] { return workersAnswered.load() == kWorkers; }));
    };
    SetMessageBoxService(&boxes);

    std::thread asker(
        [] { RunOnUiThread([] { ShowMessageBox(nullptr, u"question", u"", MB_OK); }); });
    while (!questionUp.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::vector<std::thread> workers;
    for (int k = 0; k < kWorkers; ++k) {
      // Taken before the worker starts, so the wait below ends only after one more task has run to
      // its end on the UI thread.
      const int served = ui.Served();
      workers.emplace_back([&, k] {
        answers[k] =
            ShowMessageBox(nullptr, WString::FromUtf8("worker " + std::to_string(k)), u"", MB_OK);
        ++workersAnswered;
      });
      // The worker's request has come up on the UI thread before the next one asks.
      while (ui.Served() == served) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      ++workersAsked;
    }
    asker.join();
    for (std::thread& worker : workers) worker.join();
    SetMessageBoxService(nullptr);
    // Reset after the service is removed, so the next pass starts unsilenced.
    SilenceMessageBoxes(false);
    SetUiDispatcher(nullptr);

    if (silence) {
      EXPECT_EQ(boxes.texts, (std::vector<std::string>{"question", "question closed"}));
      EXPECT_EQ(answers, std::vector<int>(kWorkers, IDCANCEL));
    } else {
      EXPECT_EQ(boxes.texts, (std::vector<std::string>{"question", "question closed", "worker 0",
                                                       "worker 1", "worker 2"}));
      EXPECT_EQ(answers, std::vector<int>(kWorkers, IDOK));
    }
  }
}

}  // namespace
