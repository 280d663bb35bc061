// Extracts and parses the entries a walk will read next on threads of its own, so that the walk
// only reads the items of documents that are ready, in its own order.
#pragma once

#include <tinyxml.h>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "archive/OlmArchive.h"

// The most entry text (extracted buffers and the documents parsed from them, counted by the
// entries' uncompressed sizes) held ahead of the walk at once. An entry larger than this is
// still read, alone.
inline constexpr std::uint64_t kMaxPrefetchBytes = 16ULL * 1024 * 1024;

class OlmEntryPrefetcher {
 public:
  // Starts reading entries (indexes into the archive's entry index, in the order they will be
  // taken). The archive and its index must outlive the prefetcher.
  OlmEntryPrefetcher(COlmArchive& archive, std::vector<std::uint64_t> entries,
                     std::uint64_t maxBytes = kMaxPrefetchBytes);
  // Stops the threads after the entries they are reading; the documents not taken are released.
  ~OlmEntryPrefetcher();
  OlmEntryPrefetcher(const OlmEntryPrefetcher&) = delete;
  OlmEntryPrefetcher& operator=(const OlmEntryPrefetcher&) = delete;

  // The document of the next entry in order, once it is ready; null when the entry failed to
  // extract or to parse. When a read of the archive failed or came back short for it,
  // readFailure receives why, as ExtractItemEntry gives it.
  std::unique_ptr<TiXmlDocument> TakeNext(WString* readFailure = nullptr);
  // Hands the document taken last back, to be deleted by the thread that read it, which keeps
  // the walk's thread free of the work.
  void Release(std::unique_ptr<TiXmlDocument> document);

  // The most bytes held at once so far.
  std::uint64_t PeakBytes() const;

 private:
  struct Slot {
    std::unique_ptr<TiXmlDocument> document;
    WString readFailure;
    bool ready = false;
    unsigned reader = 0;  // the thread that read it, and deletes it again
  };

  void ReadEntries(unsigned reader);
  std::uint64_t SizeAt(std::size_t position) const;
  bool MayClaimNext() const;

  COlmArchive& archive_;
  const std::vector<std::uint64_t> entries_;
  const std::uint64_t maxBytes_;
  mutable std::mutex mutex_;
  std::condition_variable slotReady_;  // the walk waits for the entry it takes next
  std::condition_variable roomFreed_;  // threads wait for the walk to take what they read
  int roomWaiters_ = 0;
  std::vector<Slot> slots_;
  // Released documents by the thread that read them: memory goes back to the thread that
  // allocated it, without contention between the threads' heaps.
  std::vector<std::vector<std::unique_ptr<TiXmlDocument>>> released_;
  unsigned lastTakenReader_ = 0;
  std::size_t claimed_ = 0;  // entries handed to a thread
  std::size_t taken_ = 0;    // entries handed to the walk
  std::uint64_t bytes_ = 0;  // sizes of the entries claimed and not yet taken
  std::uint64_t peakBytes_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};
