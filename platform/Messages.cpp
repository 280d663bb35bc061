#include "platform/Messages.h"

#include <atomic>

namespace {
std::atomic<UiDispatcher*> g_uiDispatcher{nullptr};
}

UiDispatcher* SetUiDispatcher(UiDispatcher* dispatcher) {
  return g_uiDispatcher.exchange(dispatcher);
}

void RunOnUiThread(const std::function<void()>& task) {
  UiDispatcher* dispatcher = g_uiDispatcher.load();
  if (dispatcher == nullptr || dispatcher->IsUiThread()) {
    task();
    return;
  }
  dispatcher->RunAndWait(task);
}

bool IsOnUiThread() {
  UiDispatcher* dispatcher = g_uiDispatcher.load();
  return dispatcher == nullptr || dispatcher->IsUiThread();
}

LRESULT SendMessage(HWND target, UINT message, WPARAM wParam, LPARAM lParam) {
  if (target == nullptr) return 0;
  if (target->HandlesOnAnyThread(message)) return target->HandleMessage(message, wParam, lParam);
  LRESULT result = 0;
  RunOnUiThread([&] { result = target->HandleMessage(message, wParam, lParam); });
  return result;
}
