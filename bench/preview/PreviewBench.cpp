// Times the preview of one item in the real main frame, from the grid's click to the panes
// filled and the body page's load requested (the worker's end), warm cache, best of 5: the last
// message of the archive's mail and the last contact of its address book. The archive comes from
// olm-fixture, e.g. --folders 1 --messages 100000 --contacts 5000. Every click is checked: no
// message box, the row's header, the message's body page or the contact's rows.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "app/grid/BrevindGridCtrl.h"
#include "app/shell/MainFrame.h"
#include "app/viewer/BrevindStaticViewer.h"
#include "archive/OlmItemWalk.h"
#include "archive/OlmMessages.h"
#include "bench/support/WxBench.h"

namespace {

constexpr int kRuns = 5;
// The subject of the benchmark's grid rows, which the preview's header shows.
constexpr char16_t kRowSubject[] = u"benchmark item";

// The elements of the entry's root: the ordinal of its last item. Stops the run when the entry
// holds none that can be read.
std::uint32_t LastOrdinal(CMainFrame& frame, std::uint64_t index) {
  COlmItemReader& reader = frame.m_itemReader;
  const OlmZipEntry& entry = reader.m_archive.m_entries[index];
  char* buffer = ExtractItemEntry(reader.m_archive, entry);
  std::optional<std::uint32_t> last;
  if (buffer != nullptr) {
    WalkEntryItems(
        reader, buffer, ParseLengthOf(entry), EntryKindOf(entry.name), [] { return true; },
        [&](const OlmItem& item) { last = item.elementOrdinal; });
  }
  if (!last) StopBench("the entry " + entry.name.ToUtf8() + " holds no item that can be read");
  return *last;
}

// The panes as the main frame holds them after a click.
PreviewPanes PanesOf(CMainFrame& frame) {
  const CBrevindStaticViewer& viewer = *frame.m_pPreviewViewer;
  std::error_code error;
  const std::uintmax_t bytes = std::filesystem::file_size(frame.m_strPreviewFile.ToUtf8(), error);
  return {viewer.m_strSubject, viewer.m_wndBrowser.GetWindow()->IsShown(), error ? 0 : bytes,
          viewer.m_wndFieldList.IsWindowVisible(), viewer.m_wndFieldList.GetItemCount()};
}

// Stops the run unless the panes show the previewed item and no message box appeared.
void CheckPanes(CMainFrame& frame, MessageBoxRecorder& boxes, PreviewShows shows) {
  ExpectBoxes(boxes, {}, "the preview");
  StopIfFailed(CheckPreviewPanes(PanesOf(frame), shows, kRowSubject));
}

// Best of kRuns clicks on a row that leads to the item, in milliseconds.
double BestPreview(CMainFrame& frame, MessageBoxRecorder& boxes, std::uint64_t index,
                   std::uint32_t ordinal, PreviewShows shows) {
  auto* locator = static_cast<OlmItemLocator*>(std::malloc(sizeof(OlmItemLocator)));
  *locator = {index, OlmItemKind::Message, ordinal};
  frame.m_itemLocators.push_back(locator);
  GridRow row;
  row.cells[CBrevindGridCtrl::kSubject].text = kRowSubject;
  row.data = reinterpret_cast<std::uintptr_t>(locator);
  const int id = frame.m_pItemGrid->AddRow(row);
  double best = 1e9;
  for (int run = 0; run <= kRuns; ++run) {  // the first run warms the cache
    const auto start = std::chrono::steady_clock::now();
    SendMessage(&frame, WM_SHOW_PREVIEW, static_cast<WPARAM>(id), 0);
    PumpUntil([&] { return !frame.IsWorkerAlive(); }, "the preview");
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    CheckPanes(frame, boxes, shows);
    if (run > 0) best = std::min(best, ms);
  }
  return best;
}

// The index of the last entry of this kind; stops the run when there is none.
std::uint64_t LastEntryOf(const COlmArchive& archive, OlmEntryKind kind, const char* what) {
  for (std::uint64_t i = archive.m_entries.size(); i-- > 0;) {
    if (EntryKindOf(archive.m_entries[i].name) == kind) return i;
  }
  StopBench(std::string("the archive holds no ") + what);
}

int Run(const std::string& archivePath, MessageBoxRecorder& boxes) {
  g_strSelectedOlmPath = WString::FromUtf8(archivePath);
  auto* frame = ShowMainFrame(wxSize(1280, 900));
  Pump();
  COlmArchive& archive = frame->m_itemReader.m_archive;
  if (!archive.ScanArchive(g_strSelectedOlmPath)) StopBench("cannot scan " + archivePath);
  if (archive.m_entries.empty()) StopBench(archivePath + " holds no entries: it is not an archive");
  const std::uint64_t lastMessage = LastEntryOf(archive, OlmEntryKind::Message, "message");
  const std::uint64_t contacts = LastEntryOf(archive, OlmEntryKind::Contacts, "address book");
  std::printf("entries %zu\n", archive.m_entries.size());
  std::printf("message (entry %llu): %.1f ms\n", static_cast<unsigned long long>(lastMessage),
              BestPreview(*frame, boxes, lastMessage, 0, PreviewShows::kMessage));
  const std::uint32_t lastContact = LastOrdinal(*frame, contacts);
  std::printf("contact %u of the address book: %.1f ms\n", lastContact,
              BestPreview(*frame, boxes, contacts, lastContact, PreviewShows::kContact));
  frame->Destroy();
  Pump();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: olm-preview-bench ARCHIVE.olm (under xvfb-run)\n");
    return 1;
  }
  BenchScratch scratch("preview");
  return RunBench(argc, argv, [&](MessageBoxRecorder& boxes) { return Run(argv[1], boxes); });
}
