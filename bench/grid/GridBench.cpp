// Times the item grid's work with 100,000 rows (or ROWS) in a shown window: a worker appending
// while the UI thread runs, a header-click sort, a filter keystroke, scrolling with repaint, and
// the memory the rows take. Each step but the scrolling is checked: every row shown, each once with
// the subject it was made with and sorted by it in the user's collation, the filter showing each
// row whose From holds its text once and no other.
//   olm-grid-bench [ROWS]   (under Xvfb)
#include <wx/frame.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/grid/BrevindGridCtrl.h"
#include "app/shell/TarnwickView.h"
#include "bench/grid/ListingRows.h"
#include "bench/support/WxBench.h"
#include "platform/ui/WxString.h"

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

using Grid = CBrevindGridCtrl;

// The ids of the rows the grid shows, in display order.
std::vector<int> ShownIds(const Grid& grid) {
  std::vector<int> ids(static_cast<std::size_t>(grid.GetDisplayedRowCount()));
  for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = grid.GetRowIDAt(static_cast<int>(i));
  return ids;
}

// The text the grid shows in col at a display position.
ShownText ShownTextIn(const Grid& grid, int col) {
  return [&grid, col](int displayIndex) { return FromWx(grid.GetCellValue(displayIndex, col)); };
}

// The text in col of the row with this id, as the benchmark made it.
RowText MadeText(int col) {
  return [col](int id) { return ListingRow(id).cells[static_cast<std::size_t>(col)].text; };
}

// Stops the run unless the grid shows each row made once, with its own Subject, sorted by it in
// this direction.
void StopUnlessSorted(const Grid& grid, int rows, bool ascending) {
  StopIfFailed(CheckSortedBySubject(ShownIds(grid), ShownTextIn(grid, Grid::kSubject), rows,
                                    ascending, MadeText(Grid::kSubject)));
}

void Run(Grid& grid, int rows) {
  const long before = ResidentKilobytes();

  std::atomic<bool> done{false};
  const double fill = Milliseconds([&] {
    std::thread worker([&] {
      grid.RemoveAll();
      for (int n = 0; n < rows; ++n) grid.AddRow(ListingRow(n));
      done = true;
    });
    PumpUntil([&] { return done.load(); }, "the worker's appending");
    worker.join();
    grid.ShowNewRows();
    grid.Update();
  });
  if (grid.GetRowCount() != rows) {
    StopBench("the grid holds " + std::to_string(grid.GetRowCount()) + " of " +
              std::to_string(rows) + " rows appended");
  }
  StopIfFailed(CheckShownRows(grid.GetDisplayedRowCount(), rows, "the appending"));
  std::printf("worker appends %d rows, all shown:  %8.1f ms\n", rows, fill);
  std::printf("memory of the rows:                 %8ld KB\n", ResidentKilobytes() - before);

  const double ascending = Milliseconds([&] { grid.SortByColumn(Grid::kSubject); });
  StopUnlessSorted(grid, rows, true);
  std::printf("sort by Subject (first click):      %8.1f ms\n", ascending);
  const double descending = Milliseconds([&] { grid.SortByColumn(Grid::kSubject); });
  StopUnlessSorted(grid, rows, false);
  std::printf("sort by Subject (descending):       %8.1f ms\n", descending);
  std::printf("memory with the sort keys:          %8ld KB\n", ResidentKilobytes() - before);
  const double filter = Milliseconds([&] { grid.SetFilterText(Grid::kFrom, u"sender 6"); });
  StopIfFailed(CheckFromFilter(ShownIds(grid), rows, MadeText(Grid::kFrom), "sender 6"));
  std::printf("filter keystroke on From:           %8.1f ms\n", filter);
  const double clear = Milliseconds([&] { grid.ClearAllFilters(); });
  StopIfFailed(CheckShownRows(grid.GetDisplayedRowCount(), rows, "clearing the filters"));
  std::printf("clear all filters:                  %8.1f ms\n", clear);

  constexpr int kScrolls = 100;
  const double scrolling = Milliseconds([&] {
    for (int i = 0; i < kScrolls; ++i) {
      grid.Scroll(0, (i * 997) % std::max(1, rows - 100));
      grid.GetGridWindow()->Update();
    }
  });
  std::printf("scroll and repaint (average):       %8.2f ms\n", scrolling / kScrolls);
}

}  // namespace

int main(int argc, char** argv) {
  const int rows = argc > 1 ? std::max(1, std::atoi(argv[1])) : kBenchRows;
  return RunBench(argc, argv, [rows](MessageBoxRecorder& boxes) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "grid bench", wxPoint(0, 0), wxSize(1200, 800));
    auto* view = new CTarnwickView(frame);
    frame->Show();
    frame->SendSizeEvent();
    Pump();
    Run(*view->GetGridCtrl(), rows);
    ExpectBoxes(boxes, {}, "the grid's work");
    frame->Destroy();
    wxTheApp->ProcessIdle();
    return 0;
  });
}
