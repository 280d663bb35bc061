// The rows of the item grid, kept apart from the window so that a worker can add rows without
// waiting for the UI thread: a row's id is its index here, in the order the rows were added.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/WString.h"

constexpr int kGridColumnCount = 7;
// The columns' names in display order: the header shows them (or an image for the first three)
// and the report writes them all.
constexpr std::array<const char16_t*, kGridColumnCount> kGridColumnNames = {
    u"S.No.", u"Item Type", u"Attachment", u"To", u"From", u"Subject", u"Date/Time"};
// Image index of a cell without an image.
constexpr int kNoImage = -1;

struct GridCell {
  WString text;
  int image = kNoImage;
};

// One row: a cell per column and the pointer-sized data word its owner attaches (the row's
// item locator).
struct GridRow {
  std::array<GridCell, kGridColumnCount> cells;
  std::uintptr_t data = 0;
};

// Appends, counts and copies are safe from any thread. Rows never change once added.
class GridRowStore {
 public:
  GridRowStore() = default;
  GridRowStore(const GridRowStore&) = delete;
  GridRowStore& operator=(const GridRowStore&) = delete;
  ~GridRowStore();

  // Takes the row and returns its id: the number of rows held before.
  int Append(GridRow row);
  int Count() const;
  // Removes every row; ids start at 0 again. The rows' memory is freed on a thread of its own
  // (a large listing's rows take a tenth of a second to free), so the caller, the UI thread,
  // goes on at once.
  void Clear();
  // A copy of the row with this id; none when no row has it.
  std::optional<GridRow> Copy(int id) const;
  // The row itself, valid until Clear(). Only the UI thread, which alone clears the grid, may
  // keep the pointer; nullptr when no row has the id.
  const GridRow* Find(int id) const;

 private:
  using Rows = std::vector<std::unique_ptr<const GridRow>>;

  mutable std::mutex m_mutex;
  Rows m_rows;
  // Frees the rows of the last Clear(); the next Clear() and the destructor wait for it.
  std::mutex m_releaseMutex;
  std::thread m_releaser;
};
