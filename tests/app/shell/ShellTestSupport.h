// What the shell's tests share: a private scratch folder, and a main frame built for the test
// with recorded message boxes and shell opens, a private profile and temporary folder, and a
// process exit that only records its code.
#pragma once

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/log.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/AppGlobals.h"
#include "app/shell/MainFrame.h"
#include "app/shell/TarnwickApp.h"
#include "platform/MessageBox.h"
#include "platform/ShellOpen.h"
#include "support/EventPump.h"
#include "support/TempDir.h"

// A desktop with no program for web pages: the opener complains through the toolkit's log, as
// the toolkit's own browser launcher does, and reports failure.
class ShellWithoutBrowser : public ShellOpenService {
 public:
  bool Open(const WString& target) override {
    tried.push_back(target);
    wxLogError("Failed to open URL in default browser.");
    return false;
  }
  std::vector<WString> tried;
};

// Keeps what reaches the toolkit's log instead of showing it.
class LogRecorder : public wxLog {
 public:
  std::vector<wxString> lines;

 protected:
  void DoLogTextAtLevel(wxLogLevel, const wxString& text) override { lines.push_back(text); }
};

// A folder of its own for one test, removed afterwards.
class ScratchFolder : public TempDir {
 public:
  // The path with a trailing separator, as the program's folder strings carry it.
  WString WithSeparator() const;
};

class ShellFrameTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string ProfilePath() const { return (scratch_.Path() / "profile.ini").string(); }
  WString TempBase() const { return WString::FromUtf8((scratch_.Path() / "base").string()); }

  // The size the frame is created with; a fixture may set it before SetUp.
  wxSize frameSize_{1600, 1000};
  ScratchFolder scratch_;
  MessageBoxRecorder boxes_;
  ShellOpenRecorder shell_;
  MessageBoxService* previousBoxes_ = nullptr;
  ShellOpenService* previousShell_ = nullptr;
  CMainFrame* frame_ = nullptr;
  std::optional<int> exitCode_;
};
