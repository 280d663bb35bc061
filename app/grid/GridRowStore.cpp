/*
 * Rows are kept as unique_ptrs to const rows, so the pointers that Find returns stay valid while
 * the vector grows. Every access to the vector takes m_mutex. Clear swaps the vector out and frees
 * it on a releaser thread.
 */
#include "app/grid/GridRowStore.h"

int GridRowStore::Append(GridRow row) {
  // The row is moved onto the heap before the lock is taken, so the lock is held only for the
  // push.
  auto owned = std::make_unique<const GridRow>(std::move(row));
  std::lock_guard lock(m_mutex);
  m_rows.push_back(std::move(owned));
  return static_cast<int>(m_rows.size()) - 1;
}

int GridRowStore::Count() const {
  std::lock_guard lock(m_mutex);
  return static_cast<int>(m_rows.size());
}

GridRowStore::~GridRowStore() {
  std::lock_guard lock(m_releaseMutex);
  // Waits for the last release, so no releaser thread outlives the store.
  if (m_releaser.joinable()) m_releaser.join();
}

void GridRowStore::Clear() {
  Rows gone;
  {
    std::lock_guard lock(m_mutex);
    gone.swap(m_rows);
  }
  if (gone.empty()) return;
  std::lock_guard lock(m_releaseMutex);
  // Assigning to a thread that can still be joined would call std::terminate, so the earlier
  // release is joined first.
  if (m_releaser.joinable()) m_releaser.join();
  m_releaser = std::thread([rows = std::move(gone)]() mutable { rows.clear(); });
}

std::optional<GridRow> GridRowStore::Copy(int id) const {
  std::lock_guard lock(m_mutex);
  if (id < 0 || id >= static_cast<int>(m_rows.size())) return std::nullopt;
  // The copy is made while the lock is held.
  return *m_rows[id];
}

const GridRow* GridRowStore::Find(int id) const {
  std::lock_guard lock(m_mutex);
  if (id < 0 || id >= static_cast<int>(m_rows.size())) return nullptr;
  return m_rows[id].get();
}
