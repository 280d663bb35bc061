// Times the preview of one item in the real main frame, from the grid's click to the panes
// filled and the body page's load requested (the worker's end), warm cache, best of 5: the last
// message of the archive's mail and the last contact of its address book. The archive comes from
// olm-fixture, e.g. --folders 1 --messages 100000 --contacts 5000.
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/grid/BrevindGridCtrl.h"
#include "app/shell/AppGlobals.h"
#include "app/shell/MainFrame.h"
#include "app/shell/TarnwickApp.h"
#include "archive/OlmItemWalk.h"
#include "archive/OlmMessages.h"
#include "bench/support/WxBench.h"
#include "platform/ui/WxDispatcher.h"

namespace {

constexpr int kRuns = 5;

// The elements of the entry's root: the ordinal of its last item.
std::uint32_t LastOrdinal(CMainFrame& frame, std::uint64_t index) {
  COlmItemReader& reader = frame.m_itemReader;
  const OlmZipEntry& entry = reader.m_archive.m_entries[index];
  char* buffer = ExtractItemEntry(reader.m_archive, entry);
  std::uint32_t last = 0;
  WalkEntryItems(
      reader, buffer, ParseLengthOf(entry), EntryKindOf(entry.name), [] { return true; },
      [&](const OlmItem& item) { last = item.elementOrdinal; });
  return last;
}

// Best of kRuns clicks on a row that leads to the item, in milliseconds.
double BestPreview(CMainFrame& frame, std::uint64_t index, std::uint32_t ordinal) {
  auto* locator = static_cast<OlmItemLocator*>(std::malloc(sizeof(OlmItemLocator)));
  *locator = {index, OlmItemKind::Message, ordinal};
  frame.m_itemLocators.push_back(locator);
  GridRow row;
  row.cells[5].text = u"benchmark item";
  row.data = reinterpret_cast<std::uintptr_t>(locator);
  const int id = frame.m_pItemGrid->AddRow(row);
  double best = 1e9;
  for (int run = 0; run <= kRuns; ++run) {  // the first run warms the cache
    const auto start = std::chrono::steady_clock::now();
    SendMessage(&frame, WM_SHOW_PREVIEW, static_cast<WPARAM>(id), 0);
    while (frame.IsWorkerAlive()) Pump();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (run > 0) best = std::min(best, ms);
  }
  return best;
}

int Run(const std::string& archivePath) {
  const std::filesystem::path temp =
      std::filesystem::temp_directory_path() / ("olm-preview-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(temp);
  g_strTempFolderPath = WString::FromUtf8(temp.string());
  g_strSelectedOlmPath = WString::FromUtf8(archivePath);
  auto* frame = new CMainFrame;
  frame->SetProcessExit([](int) {});
  if (!frame->LoadFrame(wxSize(1280, 900))) return 2;
  frame->Show();
  Pump();
  COlmArchive& archive = frame->m_itemReader.m_archive;
  if (!archive.ScanArchive(g_strSelectedOlmPath)) return 3;
  std::uint64_t lastMessage = archive.m_entries.size();
  std::uint64_t contacts = archive.m_entries.size();
  for (std::uint64_t i = 0; i < archive.m_entries.size(); ++i) {
    const OlmEntryKind kind = EntryKindOf(archive.m_entries[i].name);
    if (kind == OlmEntryKind::Message) lastMessage = i;
    if (kind == OlmEntryKind::Contacts) contacts = i;
  }
  if (lastMessage == archive.m_entries.size() || contacts == archive.m_entries.size()) return 4;
  std::printf("entries %zu\n", archive.m_entries.size());
  std::printf("message (entry %llu): %.1f ms\n", static_cast<unsigned long long>(lastMessage),
              BestPreview(*frame, lastMessage, 0));
  const std::uint32_t lastContact = LastOrdinal(*frame, contacts);
  std::printf("contact %u of the address book: %.1f ms\n", lastContact,
              BestPreview(*frame, contacts, lastContact));
  frame->Destroy();
  Pump();
  std::filesystem::remove_all(temp);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: olm-preview-bench ARCHIVE.olm (under xvfb-run)\n");
    return 1;
  }
  wxApp::SetInstance(new BenchApp);
  if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) return 2;
  delete wxLog::SetActiveTarget(new wxLogStderr);
  int result = 0;
  {
    WxPlatformServices services(false);
    WxDispatcher dispatcher;
    UiDispatcher* previous = SetUiDispatcher(&dispatcher);
    result = Run(argv[1]);
    SetUiDispatcher(previous);
  }
  wxTheApp->OnExit();
  wxEntryCleanup();
  return result;
}
