// The program's UI-thread dispatcher, counting the workers' calls the UI thread has served, so
// that a test knows when a worker's request has been decided there.
#pragma once

#include <atomic>
#include <functional>

#include "platform/Messages.h"
#include "platform/ui/WxDispatcher.h"

class CountingDispatcher : public UiDispatcher {
 public:
  bool IsUiThread() const override { return inner_.IsUiThread(); }
  void RunAndWait(const std::function<void()>& task) override {
    inner_.RunAndWait([&] {
      task();
      ++served_;
    });
  }
  int Served() const { return served_.load(); }

 private:
  WxDispatcher inner_;
  std::atomic<int> served_{0};
};
