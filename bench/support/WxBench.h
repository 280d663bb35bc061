// What the benchmarks that run windows share: an application object that starts nothing of its
// own, the start and end of the toolkit with recorders in place of message boxes and the shell
// (a box would wait for a person nobody sees), a scratch folder, waits that end, and the way a
// benchmark stops when its work did not do what it claims.
#pragma once

#include <errno.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/shell/AppGlobals.h"
#include "app/shell/MainFrame.h"
#include "app/shell/TarnwickApp.h"
#include "bench/support/ResultChecks.h"
#include "platform/MessageBox.h"
#include "platform/ShellOpen.h"
#include "platform/WebViewRenderer.h"
#include "platform/ui/WxDispatcher.h"

class BenchApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};

inline void Pump() {
  wxTheApp->Yield(true);
  wxTheApp->ProcessPendingEvents();
}

// A private folder for one run, removed afterwards: the home folder (the page engine keeps its
// caches there), the profile's folder and the program's temporary folder.
class BenchScratch {
 public:
  explicit BenchScratch(const std::string& bench)
      : path_(std::filesystem::temp_directory_path() /
              ("olm-" + bench + "-bench-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
    ::setenv("HOME", path_.c_str(), 1);
    theApp.SetProfilePath((path_ / "profile.ini").string());
    g_strTempFolderPath = WString::FromUtf8(path_.string());
    Current() = this;
  }
  ~BenchScratch() { Remove(); }
  BenchScratch(const BenchScratch&) = delete;
  BenchScratch& operator=(const BenchScratch&) = delete;

  std::string File(const std::string& name) const { return (path_ / name).string(); }

  void Remove() {
    Current() = nullptr;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  // The folder of the run in progress, if any.
  static BenchScratch*& Current() {
    static BenchScratch* current = nullptr;
    return current;
  }

 private:
  std::filesystem::path path_;
};

// Ends a run whose work did not do what it claims: the reason on standard error and exit
// status 1; the failed step prints no figure. It ends at once, since a worker may still be
// running, and removes the scratch folder.
[[noreturn]] inline void StopBench(const std::string& reason) {
  std::fflush(stdout);
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, reason.c_str());
  if (BenchScratch* scratch = BenchScratch::Current()) scratch->Remove();
  std::_Exit(1);
}

// Ends the run when a check found its result wrong.
inline void StopIfFailed(const BenchFailure& failure) {
  if (failure) StopBench(*failure);
}

// The longest a benchmark waits for anything: work that never ends is a failed run.
inline constexpr std::chrono::seconds kWaitLimit{300};

// Serves the UI thread until done() holds; stops the run when it still does not after
// kWaitLimit. what names the awaited work in the reason.
inline void PumpUntil(const std::function<bool()>& done, const std::string& what) {
  const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) {
      StopBench(what + " did not end within " + std::to_string(kWaitLimit.count()) + " s");
    }
    Pump();
  }
}

// Creates and shows the program's main window, which never ends the process by itself.
inline CMainFrame* ShowMainFrame(const wxSize& size) {
  auto* frame = new CMainFrame();
  frame->SetProcessExit([](int) {});
  if (!frame->LoadFrame(size)) StopBench("the main window cannot be created");
  frame->Show();
  return frame;
}

// The message a successful scan ends with.
inline constexpr char16_t kScanDoneMessage[] =
    u"Scanning process completed for selected olm file, click on folder to see email items.";

// Runs Open's scan worker on the chosen archive (g_strSelectedOlmPath) and serves the UI thread
// until it has ended.
inline void ScanInWindow(CMainFrame& frame) {
  theApp.SetProcessRunning(1);
  frame.StartWorkerThread([](CMainFrame* f) { CMainFrame::ScanThreadProc(f); });
  PumpUntil([&frame] { return !frame.IsWorkerAlive(); }, "the scan");
}

// Stops the run unless the message boxes shown since the recorder was last cleared are exactly
// these (none, when a successful step shows none); clears the recorder.
inline void ExpectBoxes(MessageBoxRecorder& boxes, const std::vector<WString>& expected,
                        const std::string& step) {
  const std::vector<WString> shown = boxes.Texts();
  boxes.Clear();
  if (shown == expected) return;
  std::string texts;
  for (const WString& text : shown) texts += " \"" + text.ToUtf8() + "\"";
  StopBench(step + " showed " + std::to_string(shown.size()) + " message boxes, not " +
            std::to_string(expected.size()) + ":" + texts);
}

// Chooses WebKit's renderer as the program does, starts the toolkit, runs the benchmark with the
// UI dispatcher in place and with message boxes and shell opens recorded, and ends the toolkit;
// the benchmark's result is the exit status.
inline int RunBench(int argc, char** argv, const std::function<int(MessageBoxRecorder&)>& bench) {
  ChooseWebViewRenderer();
  wxApp::SetInstance(new BenchApp);
  if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) return 2;
  delete wxLog::SetActiveTarget(new wxLogStderr);
  int status = 0;
  {
    WxPlatformServices services(false);
    MessageBoxRecorder boxes;
    SetMessageBoxService(&boxes);
    ShellOpenRecorder shell;
    SetShellOpenService(&shell);
    status = bench(boxes);
  }
  wxTheApp->OnExit();
  wxEntryCleanup();
  return status;
}
