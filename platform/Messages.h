// Window messages between threads. A MessageTarget stands in for a window handle: SendMessage
// runs its handler on the UI thread while the sender waits, or directly on the sending thread
// when the target declares the message thread-safe, when the sender already is the UI thread,
// or when no UI exists (headless use).
#pragma once

#include <functional>

#include "platform/WinTypes.h"

class MessageTarget {
 public:
  virtual ~MessageTarget() = default;
  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
  // Messages whose handler may run on any thread (it touches only thread-safe state).
  virtual bool HandlesOnAnyThread(UINT /*message*/) const { return false; }
};

using HWND = MessageTarget*;

// Sends a message and waits for the handler's result; 0 for a null target.
LRESULT SendMessage(HWND target, UINT message, WPARAM wParam, LPARAM lParam);

// The service that runs work on the UI thread. The windowed program installs one; without one
// every call runs directly on the calling thread.
class UiDispatcher {
 public:
  virtual ~UiDispatcher() = default;
  virtual bool IsUiThread() const = 0;
  // Runs task on the UI thread and waits for it; an exception thrown by task reaches the caller.
  virtual void RunAndWait(const std::function<void()>& task) = 0;
};

// Installs the dispatcher (nullptr removes it); returns the previous one.
UiDispatcher* SetUiDispatcher(UiDispatcher* dispatcher);

// Runs task on the UI thread and waits for it: directly when already there or when no
// dispatcher is installed. Every window operation a worker makes goes through here.
void RunOnUiThread(const std::function<void()>& task);

// True on the UI thread, and on every thread when no dispatcher is installed.
bool IsOnUiThread();
