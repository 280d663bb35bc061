// Times, in a shown main window, a fresh scan of an archive (index and folder tree, as Open's
// worker builds them) against the load of that archive's snapshot (index read back and the same
// tree rebuilt), each best of several rounds with a warm cache. Dialogs and boxes are answered
// by the recorders, so nothing waits for a person. Each step is checked: the scan found entries,
// the save wrote a snapshot, the load restored the scan's index (every entry with all its values,
// in order) and a tree of as many items, and each showed its own message alone.
//   olm-snapshot-gui-bench ARCHIVE [rounds]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "app/shell/MainFrame.h"
#include "app/tree/XHtmlTree.h"
#include "bench/support/WxBench.h"
#include "platform/ui/FilePickers.h"

namespace {

constexpr char16_t kSavedMessage[] = u"Saving of Snapshot has been completed successfully.";
constexpr char16_t kLoadedMessage[] = u"Loading snapshot process completed.";

double SecondsOf(const std::function<void()>& work) {
  const auto begin = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

// The index and the folder tree the main window holds.
IndexAndTree InWindow(CMainFrame& frame) {
  return {frame.m_itemReader.m_archive.m_entries, frame.GetFolderTree()->GetCount()};
}

// Serves the UI thread until the frame's worker, started by start(), has ended.
void RunWorker(CMainFrame* frame, const std::string& what, const std::function<void()>& start) {
  start();
  PumpUntil([frame] { return !frame->IsWorkerAlive(); }, what);
}

int Run(const std::string& archive, int rounds, const BenchScratch& scratch,
        MessageBoxRecorder& boxes) {
  FilePickerRecorder pickers;
  FilePickerService* previousPickers = SetFilePickerService(&pickers);
  auto* frame = ShowMainFrame(wxSize(1600, 1000));
  const WString archivePath = WString::FromUtf8(archive);
  const std::string snapshotFile = scratch.File("bench.OLMKOVRIN");
  const WString snapshot = WString::FromUtf8(snapshotFile);

  double scan = 1e9;
  double load = 1e9;
  for (int round = 0; round < rounds; ++round) {
    frame->ClearFolderTree();
    frame->m_itemReader.m_archive.m_entries.clear();
    g_strSelectedOlmPath = archivePath;
    scan = std::min(scan, SecondsOf([frame] { ScanInWindow(*frame); }));
    // The load replaces the window's index: the check compares it with this copy.
    const std::vector<OlmZipEntry> scannedEntries = frame->m_itemReader.m_archive.m_entries;
    const IndexAndTree scanned{scannedEntries, InWindow(*frame).treeItems};
    if (scanned.entries.empty()) StopBench(archive + " holds no entries: it is not an archive");
    ExpectBoxes(boxes, {kScanDoneMessage}, "the scan");
    if (round == 0) {
      pickers.QueueAnswer(snapshot);
      RunWorker(frame, "the snapshot's save", [frame] { frame->OnSaveSnapshot(); });
      ExpectBoxes(boxes, {kSavedMessage}, "the snapshot's save");
    }
    pickers.QueueAnswer(snapshot);
    load = std::min(load, SecondsOf([frame] {
                      RunWorker(frame, "the snapshot's load", [frame] { frame->OnLoadSnapshot(); });
                    }));
    ExpectBoxes(boxes, {kLoadedMessage}, "the snapshot's load");
    StopIfFailed(CheckLoadRestoredScan(scanned, InWindow(*frame)));
    if (round == 0) {
      std::fprintf(stderr, "%zu entries, %zu tree items, snapshot %.1f MB\n",
                   scanned.entries.size(), scanned.treeItems,
                   static_cast<double>(std::filesystem::file_size(snapshotFile)) / 1e6);
    }
  }
  std::fprintf(stderr, "fresh scan %.3f s, snapshot load %.3f s (best of %d): load / scan = %.2f\n",
               scan, load, rounds, load / scan);
  frame->Destroy();
  wxTheApp->ProcessPendingEvents();
  SetFilePickerService(previousPickers);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: olm-snapshot-gui-bench ARCHIVE [rounds]\n", stderr);
    return 2;
  }
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  BenchScratch scratch("snapshot");
  return RunBench(argc, argv,
                  [&](MessageBoxRecorder& boxes) { return Run(argv[1], rounds, scratch, boxes); });
}
