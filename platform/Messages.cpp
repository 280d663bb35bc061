#include "platform/Messages.h"

#include <atomic>

namespace {

std::atomic<UiDispatcher*> g_uiDispatcher{nullptr};

// The dispatcher that takes a call to the UI thread; null when the call runs where it is (on the
// UI thread, or with no dispatcher installed).
UiDispatcher* DispatcherToTheUiThread() {
  UiDispatcher* dispatcher = g_uiDispatcher.load();
  return dispatcher == nullptr || dispatcher->IsUiThread() ? nullptr : dispatcher;
}

}  // namespace

UiDispatcher* SetUiDispatcher(UiDispatcher* dispatcher) {
  return g_uiDispatcher.exchange(dispatcher);
}

void RunOnUiThread(const std::function<void()>& task) {
  if (UiDispatcher* dispatcher = DispatcherToTheUiThread()) {
    dispatcher->RunAndWait(task);
  } else {
    task();
  }
}

bool IsOnUiThread() {
  return DispatcherToTheUiThread() == nullptr;
}

LRESULT SendMessage(HWND target, UINT message, WPARAM wParam, LPARAM lParam) {
  if (target == nullptr) return 0;
  if (target->HandlesOnAnyThread(message)) return target->HandleMessage(message, wParam, lParam);
  LRESULT result = 0;
  RunOnUiThread([&] { result = target->HandleMessage(message, wParam, lParam); });
  return result;
}
