// A worker fills the grid from its own thread while the UI thread keeps running, as the
// folder listing does.
#include <atomic>
#include <thread>

#include "app/grid/GridTestSupport.h"
#include "platform/ui/WxDispatcher.h"

namespace {

using Grid = CBrevindGridCtrl;

constexpr int kRowCount = 100000;

// Installs the wx UI dispatcher so a worker's window operations hop to the UI thread.
class DispatcherScope {
 public:
  DispatcherScope() : m_previous(SetUiDispatcher(&m_dispatcher)) {}
  ~DispatcherScope() { SetUiDispatcher(m_previous); }

 private:
  WxDispatcher m_dispatcher;
  UiDispatcher* m_previous;
};

GridRow NumberedRow(int n) {
  GridRow row;
  row.cells[Grid::kSerialNo].text = WString::FromUtf8(std::to_string(n + 1));
  row.cells[Grid::kSerialNo].image = Grid::kImageNormalPriority;
  row.cells[Grid::kItemType].text = u"Email";
  row.cells[Grid::kFrom].text =
      WString::FromUtf8("sender" + std::to_string(n % 97) + "@example.com");
  row.cells[Grid::kSubject].text =
      WString::FromUtf8("Subject " + std::to_string((n * 7919) % kRowCount));
  row.data = static_cast<std::uintptr_t>(n) + 1;
  return row;
}

TEST_F(GridWindowTest, WorkerAppendsAHundredThousandRowsWhileTheUiRuns) {
  DispatcherScope dispatcher;
  AddSubjects({u"left over from the previous listing"});
  ClickHeader(Grid::kSubject);  // new rows are merged into the sort as they arrive

  std::vector<int> ids;
  std::atomic<bool> done{false};
  int wrongCounts = 0;
  std::thread worker([&] {
    m_grid->RemoveAll();
    ids.reserve(kRowCount);
    for (int n = 0; n < kRowCount; ++n) {
      wrongCounts += m_grid->GetRowCount() != n;
      ids.push_back(m_grid->AddRow(NumberedRow(n)));
    }
    m_grid->Invalidate();
    done = true;
  });
  while (!done) PumpRounds(5);
  worker.join();
  m_grid->ShowNewRows();

  EXPECT_EQ(wrongCounts, 0);
  for (int n = 0; n < kRowCount; ++n) ASSERT_EQ(ids[n], n);
  ASSERT_EQ(m_grid->GetDisplayedRowCount(), kRowCount);
  std::vector<bool> seen(kRowCount, false);
  for (int i = 0; i < kRowCount; ++i) seen[m_grid->GetRowIDAt(i)] = true;
  EXPECT_EQ(std::count(seen.begin(), seen.end(), true), kRowCount);
  for (int i = 1; i < kRowCount; ++i) {
    ASSERT_LE(m_grid->FindRowByID(m_grid->GetRowIDAt(i - 1))->cells[Grid::kSubject].text,
              m_grid->FindRowByID(m_grid->GetRowIDAt(i))->cells[Grid::kSubject].text);
  }
  const auto row = m_grid->FindRowByID(41999);
  ASSERT_TRUE(row.has_value());
  EXPECT_EQ(row->data, 42000u);
  EXPECT_EQ(row->cells[Grid::kSerialNo].text, u"42000");
}

}  // namespace
