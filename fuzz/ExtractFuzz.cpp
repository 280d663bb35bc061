// Fuzz target: the extraction of every entry that the scan finds in arbitrary file bytes. The
// result must hold the declared size followed by a zero byte, whatever the data, and an entry
// larger than any XML entry must be refused.
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "archive/OlmArchive.h"

namespace {

// An entry may declare any size up to the largest XML entry, and extraction allocates all of it:
// the fuzzer's memory limit would count that against the run, so larger entries are passed over
// here. Entries beyond the largest XML entry are refused before any allocation.
constexpr std::uint64_t kMaxExtractedSize = 1 << 20;
// Enough entries per input to reach every form, few enough to keep the runs fast.
constexpr std::size_t kMaxExtractions = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const FuzzInput input(data, size);
  COlmArchive archive;
  if (!archive.ScanArchive(input.Path())) return 0;
  std::size_t extracted = 0;
  for (const OlmZipEntry& entry : archive.m_entries) {
    const bool refused = entry.uncompressedSize > kMaxXmlEntrySize;
    if (entry.uncompressedSize > kMaxExtractedSize && !refused) continue;
    if (++extracted > kMaxExtractions) break;
    char* buffer = archive.ExtractEntry(entry, input.Path());
    Require(!refused || buffer == nullptr);
    if (buffer != nullptr) Require(buffer[entry.uncompressedSize] == 0);
    FreeExtractedBuffer(buffer);
  }
  return 0;
}
