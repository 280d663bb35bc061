// A reference for the archive scanner: its two passes over the whole file held in memory,
// testing every position one byte at a time, with none of the scanner's pieces, windows or
// header copies. The scanner's tests hold the scanner against it (the header offsets, the index
// and every progress message must be the same), and so does its fuzz target (the header offsets
// and the index).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "archive/OlmArchive.h"
#include "platform/WinTypes.h"

// A message the scan sends to its progress target.
struct ProgressMessage {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const ProgressMessage&) const = default;
};

// One entry of an index: name (UTF-8), data offset, compressed size, uncompressed size.
using EntryRow = std::tuple<std::string, std::uint64_t, std::uint64_t, std::uint64_t>;

struct ReferenceScan {
  std::vector<std::uint64_t> offsets;  // the accepted local headers
  std::vector<EntryRow> rows;
  std::vector<ProgressMessage> progress;
};

// What a scan of a file holding these bytes must give.
ReferenceScan ScanInMemory(std::string_view data);

// The scanner's index as rows, names encoded as UTF-8.
std::vector<EntryRow> RowsOf(const COlmArchive& archive);
