// Times, in a shown main window, a fresh scan of an archive (index and folder tree, as Open's
// worker builds them) against the load of that archive's snapshot (index read back and the same
// tree rebuilt), each best of several rounds with a warm cache. Dialogs and boxes are answered
// by the recorders, so nothing waits for a person.
//   olm-snapshot-gui-bench ARCHIVE [rounds]
#include <unistd.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "app/shell/AppGlobals.h"
#include "app/shell/MainFrame.h"
#include "app/shell/TarnwickApp.h"
#include "app/tree/XHtmlTree.h"
#include "bench/support/WxBench.h"
#include "platform/MessageBox.h"
#include "platform/ShellOpen.h"
#include "platform/ui/FilePickers.h"
#include "platform/ui/WxDispatcher.h"

namespace {

// Serves the UI thread until the frame's worker has ended; the seconds from start() on.
double TimeWorker(CMainFrame* frame, const std::function<void()>& start) {
  const auto begin = std::chrono::steady_clock::now();
  start();
  while (frame->IsWorkerAlive()) {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

int Run(const std::string& archive, int rounds, const std::filesystem::path& work) {
  MessageBoxRecorder boxes;
  FilePickerRecorder pickers;
  ShellOpenRecorder shell;
  WxDispatcher dispatcher;
  SetMessageBoxService(&boxes);
  SetFilePickerService(&pickers);
  SetShellOpenService(&shell);
  SetUiDispatcher(&dispatcher);
  theApp.SetProfilePath((work / "profile.ini").string());
  g_strTempFolderPath = WString::FromUtf8(work.string());

  auto* frame = new CMainFrame();
  frame->SetProcessExit([](int) {});
  if (!frame->LoadFrame(wxSize(1600, 1000))) return 1;
  frame->Show();
  const WString archivePath = WString::FromUtf8(archive);
  const WString snapshot = WString::FromUtf8((work / "bench.OLMKOVRIN").string());

  double scan = 1e9;
  double load = 1e9;
  for (int round = 0; round < rounds; ++round) {
    frame->ClearFolderTree();
    frame->m_itemReader.m_archive.m_entries.clear();
    g_strSelectedOlmPath = archivePath;
    scan =
        std::min(scan, TimeWorker(frame, [frame] {
                   theApp.SetProcessRunning(1);
                   frame->StartWorkerThread([](CMainFrame* f) { CMainFrame::ScanThreadProc(f); });
                 }));
    const std::size_t nodes = frame->GetFolderTree()->GetCount();
    const std::size_t entries = frame->m_itemReader.m_archive.m_entries.size();
    if (round == 0) {
      pickers.QueueAnswer(snapshot);
      TimeWorker(frame, [frame] { frame->OnSaveSnapshot(); });
    }
    pickers.QueueAnswer(snapshot);
    load = std::min(load, TimeWorker(frame, [frame] { frame->OnLoadSnapshot(); }));
    if (frame->GetFolderTree()->GetCount() != nodes ||
        frame->m_itemReader.m_archive.m_entries.size() != entries) {
      std::fprintf(stderr, "olm-snapshot-gui-bench: the load did not restore the scan\n");
      return 1;
    }
    if (round == 0) {
      std::fprintf(stderr, "%zu entries, %zu tree items, snapshot %.1f MB\n", entries, nodes,
                   static_cast<double>(std::filesystem::file_size(work / "bench.OLMKOVRIN")) / 1e6);
    }
  }
  std::fprintf(stderr, "fresh scan %.3f s, snapshot load %.3f s (best of %d): load / scan = %.2f\n",
               scan, load, rounds, load / scan);
  frame->Destroy();
  wxTheApp->ProcessPendingEvents();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: olm-snapshot-gui-bench ARCHIVE [rounds]\n", stderr);
    return 2;
  }
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  const auto work =
      std::filesystem::temp_directory_path() / ("olm-snapshot-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(work);
  ::setenv("HOME", work.c_str(), 1);
  wxApp::SetInstance(new BenchApp);
  if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) return 2;
  delete wxLog::SetActiveTarget(new wxLogStderr);
  const int rc = Run(argv[1], rounds, work);
  wxTheApp->OnExit();
  wxEntryCleanup();
  std::filesystem::remove_all(work);
  return rc;
}
