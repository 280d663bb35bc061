// Times the item grid's work with 100,000 rows in a shown window: a worker appending while the
// UI thread runs, a header-click sort, a filter keystroke, scrolling with repaint, and the
// memory the rows take.
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/log.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "app/grid/BrevindGridCtrl.h"
#include "app/shell/TarnwickView.h"
#include "bench/grid/ListingRows.h"
#include "bench/support/WxBench.h"
#include "platform/ui/WxDispatcher.h"

namespace {

double Milliseconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

long ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  long value = 0;
  while (status >> key) {
    if (key == "VmRSS:") {
      status >> value;
      return value;
    }
    status.ignore(1 << 12, '\n');
  }
  return 0;
}

void Run(CBrevindGridCtrl& grid) {
  using Grid = CBrevindGridCtrl;
  const long before = ResidentKilobytes();

  std::atomic<bool> done{false};
  const double fill = Milliseconds([&] {
    std::thread worker([&] {
      grid.RemoveAll();
      for (int n = 0; n < kBenchRows; ++n) grid.AddRow(ListingRow(n));
      done = true;
    });
    while (!done) Pump();
    worker.join();
    grid.ShowNewRows();
    grid.Update();
  });
  std::printf("worker appends %d rows, all shown:  %8.1f ms\n", kBenchRows, fill);
  std::printf("memory of the rows:                 %8ld KB\n", ResidentKilobytes() - before);

  std::printf("sort by Subject (first click):      %8.1f ms\n",
              Milliseconds([&] { grid.SortByColumn(Grid::kSubject); }));
  std::printf("sort by Subject (descending):       %8.1f ms\n",
              Milliseconds([&] { grid.SortByColumn(Grid::kSubject); }));
  std::printf("memory with the sort keys:          %8ld KB\n", ResidentKilobytes() - before);
  std::printf("filter keystroke on From:           %8.1f ms\n",
              Milliseconds([&] { grid.SetFilterText(Grid::kFrom, u"sender 6"); }));
  std::printf("clear all filters:                  %8.1f ms\n",
              Milliseconds([&] { grid.ClearAllFilters(); }));

  constexpr int kScrolls = 100;
  const double scrolling = Milliseconds([&] {
    for (int i = 0; i < kScrolls; ++i) {
      grid.Scroll(0, (i * 997) % (kBenchRows - 100));
      grid.GetGridWindow()->Update();
    }
  });
  std::printf("scroll and repaint (average):       %8.2f ms\n", scrolling / kScrolls);
}

}  // namespace

int main(int argc, char** argv) {
  wxApp::SetInstance(new BenchApp);
  if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) return 2;
  delete wxLog::SetActiveTarget(new wxLogStderr);
  {
    WxPlatformServices services(false);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "grid bench", wxPoint(0, 0), wxSize(1200, 800));
    auto* view = new CTarnwickView(frame);
    frame->Show();
    frame->SendSizeEvent();
    Pump();
    Run(*view->GetGridCtrl());
    frame->Destroy();
    wxTheApp->ProcessIdle();
  }
  wxTheApp->OnExit();
  wxEntryCleanup();
  return 0;
}
