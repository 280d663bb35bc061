// Fuzz target: the extraction of every entry that the scan finds in arbitrary file bytes. The
// result must hold the declared size followed by a zero byte, whatever the data.
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "archive/OlmArchive.h"

namespace {

// An entry may declare any size up to 4 GB, and extraction allocates all of it: the fuzzer's
// memory limit would report that as a finding, so larger entries are passed over here.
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
    if (entry.uncompressedSize > kMaxExtractedSize) continue;
    if (++extracted > kMaxExtractions) break;
    char* buffer = archive.ExtractEntry(entry, input.Path());
    if (buffer != nullptr) Require(buffer[entry.uncompressedSize] == 0);
    FreeExtractedBuffer(buffer);
  }
  return 0;
}
