// Times the scan's tree building in the main window: from the root item to the finished,
// repainted tree, with the folder entries of an archive of 1,000, 10,000 and 100,000 folders,
// as the scan worker does it (on a worker thread, the UI thread serving its event loop).
//
// Two layouts: flat (every folder under one mail folder) and realistic (accounts, folders and
// subfolders, 10 x 100 x 100 at 100,000). Best of three runs, warm. Each build is checked: one
// tree item per folder entry, and the root.
//
// Usage: xvfb-run -a build/bin/olm-tree-bench [largest folder count]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "app/shell/MainFrame.h"
#include "app/tree/XHtmlTree.h"
#include "bench/support/WxBench.h"

namespace {

constexpr int kRuns = 3;
// The smallest tree built; each further one holds ten times the folders.
constexpr int kFewestFolders = 1000;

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
  PumpUntil([&] { return done.load(); }, "the tree's building");
  worker.join();
  tree->GetWindow()->Update();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  StopIfFailed(CheckTreeItems(tree->GetCount(), paths.size()));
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
  if (largest < kFewestFolders) {
    std::fprintf(stderr, "usage: olm-tree-bench [largest folder count, at least %d]\n",
                 kFewestFolders);
    return 1;
  }
  BenchScratch scratch("tree");
  return RunBench(argc, argv, [largest](MessageBoxRecorder& boxes) {
    auto* frame = ShowMainFrame(wxSize(1280, 800));
    Pump();
    for (int folders = kFewestFolders;; folders *= 10) {
      Measure(*frame, "flat", FlatLayout(folders));
      Measure(*frame, "realistic", RealisticLayout(folders));
      if (folders > largest / 10) break;  // the next size would pass largest (or overflow)
    }
    ExpectBoxes(boxes, {}, "the tree's building");
    frame->GetFolderTree()->DeleteAllItems();
    frame->Destroy();
    Pump();
    return 0;
  });
}
