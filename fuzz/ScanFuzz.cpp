// Fuzz target: the scan of arbitrary file bytes. It must never crash or hang, and the index it
// builds must be the one the byte-by-byte reference scan finds in the same bytes: any difference
// in the header offsets, the entry count, a name, a data offset or a size is a finding.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzInput.h"
#include "archive/OlmArchive.h"
#include "tools/reference/ReferenceScan.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const FuzzInput input(data, size);
  COlmArchive archive;
  if (!archive.ScanArchive(input.Path())) return 0;
  const ReferenceScan expected =
      ScanInMemory(std::string_view(reinterpret_cast<const char*>(data), size));
  Require(archive.m_headerOffsets == expected.offsets);
  Require(RowsOf(archive) == expected.rows);
  return 0;
}
