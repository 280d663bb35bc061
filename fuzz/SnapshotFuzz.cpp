// Fuzz target: the snapshot decoder on arbitrary bytes. It must never crash or hang; what it
// accepts must encode back to the very bytes it came from; and, under AddressSanitizer, no
// single allocation may be larger than the input and the memory held at once may not exceed
// four times the input plus 1 MiB.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "FuzzInput.h"
#include "archive/SnapshotFormat.h"

#if defined(__SANITIZE_ADDRESS__)
#define OLM_WATCH_MEMORY 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OLM_WATCH_MEMORY 1
#endif
#endif

#ifdef OLM_WATCH_MEMORY
// The sanitizer runtime's allocator hooks, declared here because not every compiler ships the
// header that declares them.
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*,
                                                                  std::size_t),
                                              void (*free_hook)(const volatile void*));
std::size_t __sanitizer_get_allocated_size(const volatile void* p);
}

namespace {

// Allocations made while one input is decoded; the hooks run on every thread, but only this
// target's thread allocates while watching is set.
bool g_watching = false;
std::int64_t g_live = 0;
std::int64_t g_peak = 0;
std::size_t g_largest = 0;

void OnMalloc(const volatile void*, std::size_t size) {
  if (!g_watching) return;
  g_live += static_cast<std::int64_t>(size);
  g_peak = std::max(g_peak, g_live);
  g_largest = std::max(g_largest, size);
}

void OnFree(const volatile void* pointer) {
  if (!g_watching || pointer == nullptr) return;
  g_live -= static_cast<std::int64_t>(__sanitizer_get_allocated_size(pointer));
}

class MemoryWatch {
 public:
  explicit MemoryWatch(std::size_t size) : size_(size) {
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
    Require(installed);
    g_live = g_peak = 0;
    g_largest = 0;
    g_watching = true;
  }
  ~MemoryWatch() {
    g_watching = false;
    const double largestShare = static_cast<double>(g_largest) / std::max<std::size_t>(size_, 1);
    const double peakShare = static_cast<double>(g_peak) / static_cast<double>(4 * size_ + kSlack);
    Require(largestShare <= 1 && peakShare <= 1);
    static Worst worst;
    ++worst.inputs;
    worst.largestShare = std::max(worst.largestShare, largestShare);
    worst.peakShare = std::max(worst.peakShare, peakShare);
  }

 private:
  static constexpr std::size_t kSlack = 1 << 20;

  // The closest any input came to the two bounds, printed when the run ends.
  struct Worst {
    ~Worst() {
      std::fprintf(stderr,
                   "memory watch: %llu inputs; largest allocation at most %.3f of the input; "
                   "peak at most %.3f of 4 x input + 1 MiB\n",
                   inputs, largestShare, peakShare);
    }
    unsigned long long inputs = 0;
    double largestShare = 0;
    double peakShare = 0;
  };

  std::size_t size_;
};

}  // namespace
#else
class MemoryWatch {
 public:
  explicit MemoryWatch(std::size_t) {}
};
#endif

namespace {

void Decode(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // One reference in the reading function, so that it needs no allocation of its own.
  std::string_view unread = input;
  SnapshotDecoder decoder(size, [&unread](void* buffer, std::size_t count) {
    const std::size_t n = std::min(count, unread.size());
    std::memcpy(buffer, unread.data(), n);
    unread.remove_prefix(n);
    return n;
  });
  WString path;
  if (!decoder.DecodePath(path)) return;
  std::uint64_t count = 0;
  if (!decoder.DecodeCount(count)) return;
  Require(count <= size / snapshotformat::kRecordFixedSize);
  // A record whose name has no zero character (the decoder cuts a name there) encodes back to
  // its own bytes.
  OlmZipEntry entry;
  std::string encoded;
  for (std::uint64_t k = 0; k < count; ++k) {
    const std::uint64_t start = decoder.Position();
    if (!decoder.DecodeRecord(entry)) return;
    const std::uint64_t end = decoder.Position();
    Require(end > start && end <= size);
    if (2 * entry.name.size() + snapshotformat::kRecordFixedSize != end - start) continue;
    encoded.clear();
    EncodeSnapshotRecord(encoded, entry);
    Require(encoded == input.substr(start, end - start));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MemoryWatch watch(size);
  Decode(data, size);
  return 0;
}
