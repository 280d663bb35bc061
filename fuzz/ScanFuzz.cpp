// Fuzz target: the scan of arbitrary file bytes. It must never crash or hang, and the index it
// builds must describe the file it came from.
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "archive/OlmArchive.h"
#include "archive/ZipFormat.h"

namespace {

void CheckIndex(const COlmArchive& archive, std::size_t size) {
  Require(archive.m_entries.size() <= archive.m_headerOffsets.size());
  std::uint64_t previous = 0;
  for (std::uint64_t offset : archive.m_headerOffsets) {
    Require(offset >= previous && offset + zipformat::kLocalHeaderSize <= size);
    previous = offset + 1;
  }
  for (const OlmZipEntry& entry : archive.m_entries) {
    Require(entry.name.size() <= zipformat::kMaxNameLength);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const FuzzInput input(data, size);
  COlmArchive archive;
  if (archive.ScanArchive(input.Path())) CheckIndex(archive, size);
  return 0;
}
