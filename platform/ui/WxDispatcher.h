// The UI-thread dispatcher of the windowed program: a call from a worker is queued to the
// wx event loop and the worker waits for it; calls made on the UI thread run directly. The
// event loop services the queue inside modal dialogs and message boxes too.
#pragma once

#include "platform/Messages.h"
#include "platform/WString.h"

class WxDispatcher : public UiDispatcher {
 public:
  bool IsUiThread() const override;
  void RunAndWait(const std::function<void()>& task) override;
};

// Opens a web page, mail address or document through the shell-open service without reporting a
// failure: the toolkit's launchers log one, which would show as an error box.
bool ShellOpenQuietly(const WString& target);

// Installs a WxDispatcher, a wx message-box service and the desktop shell-open service for the
// lifetime of the object, and counts every modal dialog in the message boxes' line.
class WxPlatformServices {
 public:
  explicit WxPlatformServices(bool launchShell = true);
  ~WxPlatformServices();
  WxPlatformServices(const WxPlatformServices&) = delete;
  WxPlatformServices& operator=(const WxPlatformServices&) = delete;
};
