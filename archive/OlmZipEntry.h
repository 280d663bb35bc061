// One entry of an archive's index, as found from its local header.
#pragma once

#include <cstdint>

#include "platform/WString.h"

struct OlmZipEntry {
  WString name;                        // path inside the archive
  std::uint64_t dataOffset = 0;        // first data byte: header + 30 + name + extra
  std::uint64_t compressedSize = 0;    // data bytes stored in the archive
  std::uint64_t uncompressedSize = 0;  // bytes once inflated

  bool operator==(const OlmZipEntry&) const = default;
};
