#include "app/shell/ShellTestSupport.h"

#include <unistd.h>
#include <wx/evtloop.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

std::atomic<int> g_scratchCounter{0};

}  // namespace

ScratchFolder::ScratchFolder()
    : path_(std::filesystem::temp_directory_path() / ("shell-test-" + std::to_string(::getpid()) +
                                                      "-" + std::to_string(++g_scratchCounter))) {
  std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
  std::error_code ec;
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

WString ScratchFolder::WithSeparator() const {
  return WString::FromUtf8(path_.string() + "/");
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
    wxWeakRef<CMainFrame> frame(frame_);
    frame_->Destroy();
    PumpEvents();
    EXPECT_FALSE(frame) << "the frame outlived its test";
  }
  theApp.SetProcessRunning(0);
  g_strTempFolderPath.clear();
  theApp.SetProfilePath(std::string());
  SetMessageBoxService(previousBoxes_);
  SetShellOpenService(previousShell_);
}
