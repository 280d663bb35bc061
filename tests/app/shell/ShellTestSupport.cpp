/*
 * Builds the main frame that each shell test runs against, then takes it down. SetUp installs
 * recording message-box and shell-open services and points the profile and temporary folder into
 * the scratch folder. It also makes the process exit only record its code. TearDown destroys the
 * frame, resets the app state and restores the services.
 */
#include "app/shell/ShellTestSupport.h"

#include <wx/evtloop.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <chrono>
#include <thread>

WString ScratchFolder::WithSeparator() const {
  return WString::FromUtf8(Path().string() + "/");
}

void ShellFrameTest::SetUp() {
  previousBoxes_ = SetMessageBoxService(&boxes_);
  previousShell_ = SetShellOpenService(&shell_);
  theApp.SetProfilePath(ProfilePath());
  g_strTempFolderPath = TempBase();
  std::filesystem::create_directories(scratch_.Path() / "base");
  frame_ = new CMainFrame();
  frame_->SetProcessExit([this](int code) { exitCode_ = code; });
  ASSERT_TRUE(frame_->LoadFrame(frameSize_));
  frame_->Show();
  PumpEvents();
}

void ShellFrameTest::TearDown() {
  if (frame_ != nullptr) {
    // The weak reference turns null once pumping has really deleted the frame.
    wxWeakRef<CMainFrame> frame(frame_);
    frame_->Destroy();
    PumpEvents();
    EXPECT_FALSE(frame) << "the frame outlived its test";
  }
  theApp.SetProcessRunning(0);
  g_strTempFolderPath.clear();
  theApp.SetProfilePath(std::string());
  SetMessageBoxService(previousBoxes_);
  SilenceMessageBoxes(false);  // a confirmed close silenced them
  SetShellOpenService(previousShell_);
}
