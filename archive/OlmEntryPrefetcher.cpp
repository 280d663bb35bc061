#include "archive/OlmEntryPrefetcher.h"

#include <algorithm>

#include "archive/OlmItemReader.h"
#include "archive/OlmItemWalk.h"

namespace {

// Threads that read ahead at most.
constexpr unsigned kMaxPrefetchThreads = 8;
// Cores left to the walk's own thread, which reads the items, and to the UI thread, which must
// stay responsive while a listing runs.
constexpr unsigned kCoresLeftFree = 2;

unsigned PrefetchThreadCount(std::size_t entries) {
  const unsigned cores = std::thread::hardware_concurrency();
  const unsigned spare = cores > kCoresLeftFree ? cores - kCoresLeftFree : 1;
  return static_cast<unsigned>(
      std::min<std::size_t>({spare, kMaxPrefetchThreads, std::max<std::size_t>(entries, 1)}));
}

// The entry's document, or null when it fails to extract or to parse; readFailure as in
// ExtractItemEntry.
std::unique_ptr<TiXmlDocument> ReadDocument(COlmArchive& archive, const OlmZipEntry& entry,
                                            WString& readFailure) {
  try {
    auto document = std::make_unique<TiXmlDocument>();
    // Row and column tracking serves only error locations, which nothing reads.
    document->SetTabSize(0);
    char* buffer = ExtractItemEntry(archive, entry, &readFailure);
    if (buffer != nullptr && LoadXmlFromMemory(*document, buffer, ParseLengthOf(entry))) {
      return document;
    }
  } catch (...) {
  }
  return nullptr;
}

}  // namespace

OlmEntryPrefetcher::OlmEntryPrefetcher(COlmArchive& archive, std::vector<std::uint64_t> entries,
                                       std::uint64_t maxBytes)
    : archive_(archive),
      entries_(std::move(entries)),
      maxBytes_(maxBytes),
      slots_(entries_.size()) {
  const unsigned count = PrefetchThreadCount(entries_.size());
  released_.resize(count);
  for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this, i] { ReadEntries(i); });
}

OlmEntryPrefetcher::~OlmEntryPrefetcher() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  roomFreed_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

std::unique_ptr<TiXmlDocument> OlmEntryPrefetcher::TakeNext(WString* readFailure) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (taken_ >= slots_.size()) return nullptr;
  Slot& slot = slots_[taken_];
  slotReady_.wait(lock, [&] { return slot.ready; });
  std::unique_ptr<TiXmlDocument> document = std::move(slot.document);
  if (readFailure != nullptr) *readFailure = std::move(slot.readFailure);
  lastTakenReader_ = slot.reader;
  bytes_ -= SizeAt(taken_);
  ++taken_;
  const bool wake = roomWaiters_ > 0;
  lock.unlock();
  if (wake) roomFreed_.notify_all();
  return document;
}

void OlmEntryPrefetcher::Release(std::unique_ptr<TiXmlDocument> document) {
  if (document == nullptr) return;
  std::lock_guard<std::mutex> lock(mutex_);
  released_[lastTakenReader_].push_back(std::move(document));
}

std::uint64_t OlmEntryPrefetcher::PeakBytes() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return peakBytes_;
}

// The bytes an entry will hold once read: its declared size, or nothing for one that extraction
// refuses unread (a damaged or hostile size beyond the largest XML entry).
std::uint64_t OlmEntryPrefetcher::SizeAt(std::size_t position) const {
  const std::uint64_t size = archive_.m_entries[entries_[position]].uncompressedSize;
  return size > kMaxXmlEntrySize ? 0 : size;
}

// The next entry may be read ahead while it fits under the limit beside the others, or when
// nothing else is held (so an entry larger than the limit is read too, alone).
bool OlmEntryPrefetcher::MayClaimNext() const {
  const std::uint64_t size = SizeAt(claimed_);
  return bytes_ == 0 || (size <= maxBytes_ && bytes_ + size <= maxBytes_);
}

void OlmEntryPrefetcher::ReadEntries(unsigned reader) {
  std::vector<std::unique_ptr<TiXmlDocument>> released;
  while (true) {
    released.clear();
    std::size_t position;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      released.swap(released_[reader]);
      while (!stopping_ && claimed_ < entries_.size() && !MayClaimNext()) {
        ++roomWaiters_;
        roomFreed_.wait(lock);
        --roomWaiters_;
      }
      if (stopping_ || claimed_ >= entries_.size()) return;
      position = claimed_++;
      bytes_ += SizeAt(position);
      peakBytes_ = std::max(peakBytes_, bytes_);
    }
    WString readFailure;
    std::unique_ptr<TiXmlDocument> document =
        ReadDocument(archive_, archive_.m_entries[entries_[position]], readFailure);
    bool wake;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      slots_[position].document = std::move(document);
      slots_[position].readFailure = std::move(readFailure);
      slots_[position].ready = true;
      slots_[position].reader = reader;
      wake = position == taken_;
    }
    if (wake) slotReady_.notify_one();
  }
}
