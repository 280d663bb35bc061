#include "platform/Messages.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/MessageBox.h"

namespace {

// A stand-in UI thread: runs queued tasks on its own thread.
class ThreadDispatcher : public UiDispatcher {
 public:
  ThreadDispatcher() : thread_([this] { Loop(); }) {}
  ~ThreadDispatcher() override {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  bool IsUiThread() const override { return std::this_thread::get_id() == thread_.get_id(); }
  void RunAndWait(const std::function<void()>& task) override {
    std::mutex doneMutex;
    std::condition_variable doneCv;
    bool done = false;
    {
      std::lock_guard lock(mutex_);
      tasks_.push_back([&] {
        task();
        std::lock_guard l(doneMutex);
        done = true;
        doneCv.notify_all();
      });
    }
    wake_.notify_all();
    std::unique_lock l(doneMutex);
    doneCv.wait(l, [&] { return done; });
  }
  std::thread::id Id() const { return thread_.get_id(); }

 private:
  void Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return stop_ || !tasks_.empty(); });
      if (tasks_.empty()) return;
      auto task = std::move(tasks_.front());
      tasks_.pop_front();
      lock.unlock();
      task();
      lock.lock();
    }
  }
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  bool stop_ = false;
  std::thread thread_;
};

class RecordingTarget : public MessageTarget {
 public:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    handledOn = std::this_thread::get_id();
    return static_cast<LRESULT>(message + wParam + static_cast<WPARAM>(lParam));
  }
  bool HandlesOnAnyThread(UINT message) const override { return message == kThreadSafe; }
  static constexpr UINT kThreadSafe = WM_USER + 1;
  std::thread::id handledOn;
};

TEST(SendMessage, RunsDirectlyWithoutAUi) {
  RecordingTarget target;
  EXPECT_EQ(SendMessage(&target, WM_USER, 2, 3), static_cast<LRESULT>(WM_USER + 5));
  EXPECT_EQ(target.handledOn, std::this_thread::get_id());
  EXPECT_EQ(SendMessage(nullptr, WM_USER, 0, 0), 0);
}

TEST(SendMessage, HopsToTheUiThreadUnlessTheMessageIsThreadSafe) {
  ThreadDispatcher ui;
  SetUiDispatcher(&ui);
  RecordingTarget target;
  std::thread worker([&] {
    EXPECT_EQ(SendMessage(&target, WM_USER, 1, 0), static_cast<LRESULT>(WM_USER + 1));
    EXPECT_EQ(target.handledOn, ui.Id());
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
  EXPECT_EQ(calls[0].style, MB_OK | MB_ICONWARNING);
  EXPECT_EQ(calls[1].caption, u"Other");
}

}  // namespace
