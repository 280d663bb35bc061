// Times the scan's tree building in the main window: from the root item to the finished,
// repainted tree, with the folder entries of an archive of 1,000, 10,000 and 100,000 folders,
// as the scan worker does it (on a worker thread, the UI thread serving its event loop).
//
// Two layouts: flat (every folder under one mail folder) and realistic (accounts, folders and
// subfolders, 10 x 100 x 100 at 100,000). Best of three runs, warm.
//
// Usage: xvfb-run -a build/bin/olm-tree-bench [largest folder count]
#include <unistd.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/shell/AppGlobals.h"
#include "app/shell/MainFrame.h"
#include "app/shell/TarnwickApp.h"
#include "app/tree/XHtmlTree.h"
#include "bench/support/WxBench.h"
#include "platform/MessageBox.h"
#include "platform/ui/WxDispatcher.h"

namespace {

constexpr int kRuns = 3;

WString Text(const std::string& utf8) {
  return WString::FromUtf8(utf8);
}

// The folder entries of an archive with `folders` leaf folders under one mail folder.
std::vector<WString> FlatLayout(int folders) {
  std::vector<WString> paths = {u"Local/", u"Local/Inbox/"};
  for (int n = 0; n < folders; ++n)
    paths.push_back(Text("Local/Inbox/Project " + std::to_string(n) + "/"));
  return paths;
}

// Accounts, each with folders, each with subfolders: 10 x 100 x 100 at 100,000 leaves; the
// smaller sizes keep 10 accounts and share the rest between the two lower levels.
std::vector<WString> RealisticLayout(int folders) {
  constexpr int kAccounts = 10;
  const int perAccount = folders / kAccounts;
  int perFolder = 1;
  while (perFolder * perFolder < perAccount) ++perFolder;
  const int foldersPerAccount = perAccount / perFolder;
  std::vector<WString> paths;
  for (int a = 0; a < kAccounts; ++a) {
    const std::string account = "Account " + std::to_string(a) + "@example.com/";
    paths.push_back(Text(account));
    for (int f = 0; f < foldersPerAccount; ++f) {
      const std::string folder = account + "Folder " + std::to_string(f) + "/";
      paths.push_back(Text(folder));
      for (int s = 0; s < perFolder; ++s) {
        paths.push_back(Text(folder + "Subfolder " + std::to_string(s) + "/"));
      }
    }
  }
  return paths;
}

// One build as the scan does it: the root item, one call per folder entry, the repaint.
double BuildTree(CMainFrame& frame, const std::vector<WString>& paths) {
  CXHtmlTree* tree = frame.GetFolderTree();
  tree->DeleteAllItems();
  Pump();
  std::atomic<bool> done{false};
  const auto start = std::chrono::steady_clock::now();
  std::thread worker([&] {
    tree->InsertItem(u"/archives/bench.olm", 0, 0, TVI_ROOT, TVI_LAST);
    for (std::size_t i = 0; i < paths.size(); ++i) frame.AddFolderPathToTree(paths[i], i);
    tree->InvalidateRect(true);
    done = true;
  });
  while (!done) Pump();
  worker.join();
  tree->GetWindow()->Update();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (tree->GetCount() != paths.size() + 1) {
    std::fprintf(stderr, "wrong tree: %u items for %zu paths\n", tree->GetCount(), paths.size());
    std::exit(1);
  }
  return seconds;
}

void Measure(CMainFrame& frame, const char* layout, const std::vector<WString>& paths) {
  double best = 1e9;
  for (int run = 0; run < kRuns; ++run) best = std::min(best, BuildTree(frame, paths));
  std::printf("%-10s %7zu folders: %8.3f s (best of %d)\n", layout, paths.size(), best, kRuns);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const int largest = argc > 1 ? std::atoi(argv[1]) : 100000;
  wxApp::SetInstance(new BenchApp);
  if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) return 2;
  delete wxLog::SetActiveTarget(new wxLogStderr);
  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path() / ("olm-tree-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(scratch);
  {
    WxPlatformServices services(false);
    MessageBoxRecorder boxes;
    MessageBoxService* previousBoxes = SetMessageBoxService(&boxes);
    theApp.SetProfilePath((scratch / "profile.ini").string());
    g_strTempFolderPath = WString::FromUtf8(scratch.string());
    auto* frame = new CMainFrame();
    frame->SetProcessExit([](int) {});
    if (!frame->LoadFrame(wxSize(1280, 800))) return 2;
    frame->Show();
    Pump();
    for (int folders = 1000; folders <= largest; folders *= 10) {
      Measure(*frame, "flat", FlatLayout(folders));
      Measure(*frame, "realistic", RealisticLayout(folders));
    }
    frame->GetFolderTree()->DeleteAllItems();
    frame->Destroy();
    Pump();
    SetMessageBoxService(previousBoxes);
  }
  std::filesystem::remove_all(scratch);
  wxTheApp->OnExit();
  wxEntryCleanup();
  return 0;
}
