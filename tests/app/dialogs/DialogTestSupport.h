// What the dialog tests share: the UI-thread services with scripted message boxes and pickers,
// event pumping, button clicks and a scratch folder tree.
#pragma once

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <limits>
#include <mutex>
#include <string>
#include <thread>

#include "app/shell/AppGlobals.h"
#include "app/shell/TarnwickApp.h"
#include "platform/MessageBox.h"
#include "platform/ui/FilePickers.h"
#include "platform/ui/WxDispatcher.h"
#include "platform/ui/WxString.h"
#include "support/EventPump.h"
#include "support/TempDir.h"

namespace dialog_test {

inline WString W(const std::string& utf8) {
  return WString::FromUtf8(utf8);
}
inline WString W(const std::filesystem::path& path) {
  return WString::FromUtf8(path.string());
}

// Presses a button the way a click does: the button's command event reaches the dialog.
inline void Click(wxWindow* dialog, int id) {
  wxWindow* button = dialog->FindWindow(id);
  ASSERT_NE(button, nullptr) << "no control " << id;
  wxCommandEvent event(wxEVT_BUTTON, id);
  event.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(event);
}

// True when the dialog swallowed a key-down of this key before any control saw it.
inline bool KeyIsSwallowed(wxDialog* dialog, int keyCode) {
  wxKeyEvent event(wxEVT_CHAR_HOOK);
  event.m_keyCode = keyCode;
  event.SetEventObject(dialog);
  dialog->GetEventHandler()->ProcessEvent(event);
  return !event.GetSkipped();
}

// Lets a worker's window updates through only as far as the test allows, so that a test can
// look at a running search in a known state. Calls made on the UI thread are never held.
class GatedDispatcher : public UiDispatcher {
 public:
  bool IsUiThread() const override { return inner_.IsUiThread(); }
  void RunAndWait(const std::function<void()>& task) override {
    if (!inner_.IsUiThread()) {
      std::unique_lock lock(mutex_);
      gate_.wait(lock, [&] { return passed_ < allowed_; });
      ++passed_;
    }
    inner_.RunAndWait(task);
  }
  // Lets the first `total` updates since installation through; the next one waits.
  void Allow(int total) {
    std::lock_guard lock(mutex_);
    allowed_ = total;
    gate_.notify_all();
  }
  void Open() { Allow(std::numeric_limits<int>::max()); }
  int Passed() const {
    std::lock_guard lock(mutex_);
    return passed_;
  }

 private:
  WxDispatcher inner_;
  mutable std::mutex mutex_;
  std::condition_variable gate_;
  int allowed_ = std::numeric_limits<int>::max();
  int passed_ = 0;
};

// A private folder that is removed with everything in it, with files and folders made in it.
class ScratchFolder {
 public:
  const std::filesystem::path& Root() const { return dir_.Path(); }
  std::filesystem::path File(const std::string& relative) const { return dir_.MakeFile(relative); }
  std::filesystem::path Folder(const std::string& relative) const {
    const auto path = Root() / relative;
    std::filesystem::create_directories(path);
    return path;
  }

 private:
  TempDir dir_;
};

// Installs the UI-thread dispatcher with scripted message boxes and pickers, and starts every
// test with the globals empty and the busy flag clear.
class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousBoxes_ = SetMessageBoxService(&boxes_);
    previousPickers_ = SetFilePickerService(&pickers_);
    g_strSelectedOlmPath.clear();
    g_strTempFolderPath.clear();
    theApp.SetProcessRunning(0);
  }
  void TearDown() override {
    PumpRounds(5);
    SetFilePickerService(previousPickers_);
    SetMessageBoxService(previousBoxes_);
    theApp.SetProcessRunning(0);
  }

  WxPlatformServices services_{false};
  MessageBoxRecorder boxes_;
  FilePickerRecorder pickers_;
  MessageBoxService* previousBoxes_ = nullptr;
  FilePickerService* previousPickers_ = nullptr;
};

}  // namespace dialog_test
