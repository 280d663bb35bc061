// Times the folder listing in the real main window against the headless read of the same
// folder: rows per second from the click to the final caption (warm cache, best of the rounds)
// and the longest time the UI thread went without serving its event loop during a listing.
//   olm-listing-bench ARCHIVE FOLDER [ROUNDS]
// FOLDER is the path of the folder's own entry without its closing "/" (the labels of its node
// below the archive's root node). Run under Xvfb. Each listing is checked: the window's rows
// are the headless read's items, and no message box appeared.
#include <wx/evtloop.h>
#include <wx/timer.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/grid/BrevindGridCtrl.h"
#include "app/shell/CaptionBar.h"
#include "app/shell/MainFrame.h"
#include "app/tree/XHtmlTree.h"
#include "archive/OlmItemWalk.h"
#include "archive/OlmMessages.h"
#include "bench/CpuTime.h"
#include "bench/support/WxBench.h"

namespace {

using Clock = std::chrono::steady_clock;
// How often the event loop's heartbeat asks to be served.
constexpr int kHeartbeatMs = 1;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Counts the item entries and items of a headless walk; an entry listed but not read failed.
class CountingListener : public OlmFolderListener {
 public:
  bool KeepGoing() override { return true; }
  void EntryListed(std::uint64_t) override { ++entriesListed; }
  void ItemRead(std::uint64_t, const OlmItem&) override { ++items; }
  void EntryRead(std::uint64_t, OlmEntryKind, std::uint32_t) override { ++entriesRead; }
  std::uint64_t entriesListed = 0;
  std::uint64_t entriesRead = 0;
  std::uint64_t items = 0;
};

// One listing's figures and the rows it left in the grid.
struct ListingRun {
  double seconds = 0;
  double longestGapMs = 0;
  int rows = 0;
};

// Runs the event loop until the listing has ended and its final caption is shown; returns the
// seconds from the click and the longest gap between two heartbeats (less the heartbeat). Stops
// the run when the caption has not come within the wait limit.
ListingRun ListOnce(CMainFrame* frame, HTREEITEM folder) {
  ListingRun run;
  wxEventLoop loop;
  wxTimer heartbeat;
  Clock::time_point start;
  Clock::time_point lastBeat;
  // The click handler serves the event loop itself before it starts the worker: the gaps count
  // from the click on, the end only once the handler has returned.
  bool measuring = false;
  bool clicked = false;
  heartbeat.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    const Clock::time_point now = Clock::now();
    if (measuring) {
      const double gap = std::chrono::duration<double, std::milli>(now - lastBeat).count();
      run.longestGapMs = std::max(run.longestGapMs, gap - kHeartbeatMs);
    }
    lastBeat = now;
    if (clicked && !frame->IsWorkerAlive() &&
        frame->GetCaptionBar()->GetText().Find(u"] Items found. ") >= 0) {
      run.seconds = SecondsSince(start);
      loop.Exit();
    } else if (measuring && SecondsSince(start) > kWaitLimit.count()) {
      StopBench("the listing's final caption did not come within " +
                std::to_string(kWaitLimit.count()) + " s; the caption reads \"" +
                frame->GetCaptionBar()->GetText().ToUtf8() + "\"");
    }
  });
  wxTheApp->CallAfter([&] {
    start = Clock::now();
    lastBeat = start;
    measuring = true;
    SendMessage(frame, WM_TREE_ITEM_CLICKED, TVHT_ONITEMLABEL, reinterpret_cast<LPARAM>(folder));
    clicked = true;
  });
  heartbeat.Start(kHeartbeatMs);
  loop.Run();
  heartbeat.Stop();
  run.rows = frame->m_pItemGrid->GetRowCount();
  return run;
}

HTREEITEM FindFolder(CXHtmlTree* tree, const std::string& labels) {
  HTREEITEM node = tree->GetRootItem();
  std::size_t start = 0;
  while (node != nullptr && start < labels.size()) {
    const std::size_t end = std::min(labels.find('/', start), labels.size());
    const std::string label = labels.substr(start, end - start);
    HTREEITEM child = tree->GetChildItem(node);
    while (child != nullptr && tree->GetItemText(child).ToUtf8() != label) {
      child = tree->GetNextSiblingItem(child);
    }
    node = child;
    start = end + 1;
  }
  return node;
}

int Run(const std::string& archive, const std::string& folderPath, int rounds,
        MessageBoxRecorder& boxes) {
  g_strSelectedOlmPath = WString::FromUtf8(archive);

  // The headless read first: the main window holds the archive open exclusively.
  double headless = 0;
  std::uint64_t items = 0;
  std::uint64_t folderIndex = 0;
  for (int round = 0; round < rounds; ++round) {
    COlmItemReader reader;
    if (!reader.m_archive.ScanArchive(g_strSelectedOlmPath)) StopBench("cannot scan " + archive);
    const std::vector<OlmZipEntry>& entries = reader.m_archive.m_entries;
    if (entries.empty()) StopBench(archive + " holds no entries: it is not an archive");
    const WString folderEntry = WString::FromUtf8(folderPath + "/");
    folderIndex = std::find_if(entries.begin(), entries.end(),
                               [&](const OlmZipEntry& e) { return e.name == folderEntry; }) -
                  entries.begin();
    if (folderIndex == entries.size()) StopBench("no folder entry " + folderPath + "/");
    CountingListener listener;
    const Clock::time_point start = Clock::now();
    WalkFolder(reader, folderIndex + 1, listener);
    const double seconds = SecondsSince(start);
    StopIfFailed(
        CheckEntriesRead(listener.entriesListed, listener.entriesRead, "the folder " + folderPath));
    if (round == 0 || seconds < headless) headless = seconds;
    items = listener.items;
  }
  if (items == 0) StopBench("the folder " + folderPath + " holds no items");

  auto* frame = ShowMainFrame(wxSize(1600, 1000));
  ScanInWindow(*frame);
  ExpectBoxes(boxes, {kScanDoneMessage}, "the scan");
  const HTREEITEM folder = FindFolder(frame->GetFolderTree(), folderPath);
  if (folder == nullptr || frame->GetFolderTree()->GetItemData(folder) != folderIndex) {
    StopBench("the folder tree has no node for the folder entry " + folderPath + "/");
  }

  const double uiCpuBefore = CpuSeconds(RUSAGE_THREAD);
  ListingRun best;
  double worstGapMs = 0;
  for (int round = 0; round < rounds; ++round) {
    const ListingRun run = ListOnce(frame, folder);
    ExpectBoxes(boxes, {}, "the listing");
    StopIfFailed(CheckListedRows(run.rows, items));
    worstGapMs = std::max(worstGapMs, run.longestGapMs);
    if (round == 0 || run.seconds < best.seconds) best = run;
  }

  const double uiCpu = CpuSeconds(RUSAGE_THREAD) - uiCpuBefore;
  std::printf("folder %s: %d rows (headless read: %llu items)\n", folderPath.c_str(), best.rows,
              static_cast<unsigned long long>(items));
  std::printf("  GUI listing, click to final caption  %8.3f s  %10.0f rows/s\n", best.seconds,
              best.rows / best.seconds);
  std::printf("  headless read of the same folder     %8.3f s  %10.0f items/s\n", headless,
              static_cast<double>(items) / headless);
  std::printf("  GUI listing / headless read          %8.2f\n", best.seconds / headless);
  std::printf("  longest UI-thread gap                %8.1f ms (worst of %d rounds)\n", worstGapMs,
              rounds);
  std::printf("  UI thread's CPU time per listing     %8.3f s\n", uiCpu / rounds);

  frame->Destroy();
  wxTheApp->ProcessIdle();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: olm-listing-bench ARCHIVE FOLDER [ROUNDS]\n", stderr);
    return 2;
  }
  const std::string archive = argv[1];
  const std::string folder = argv[2];
  const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
  BenchScratch scratch("listing");
  return RunBench(argc, argv,
                  [&](MessageBoxRecorder& boxes) { return Run(archive, folder, rounds, boxes); });
}
