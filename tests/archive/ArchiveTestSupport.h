// Helpers of the archive tests: progress recording, scanning a file, and an independent
// listing of an archive by Python's zipfile module.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "archive/OlmArchive.h"
#include "platform/Messages.h"
#include "support/SampleArchive.h"
#include "support/TempDir.h"

class ProgressRecorder : public MessageTarget {
 public:
  struct Message {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Message&) const = default;
  };
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    messages.push_back({message, wParam, lParam});
    return 1;
  }
  std::vector<Message> messages;
};

inline BOOL ScanFile(COlmArchive& archive, const std::string& path, ProgressRecorder* progress) {
  archive.m_hWndNotify = progress;
  archive.m_entries.clear();
  return archive.ScanArchive(WString::FromUtf8(path));
}

// name (UTF-8), data offset, compressed size, uncompressed size
using EntryRow = std::tuple<std::string, std::uint64_t, std::uint64_t, std::uint64_t>;

// The entries of an archive as Python's zipfile sees them (central directory), in local-header
// order, with the data offset computed from each local header.
std::vector<EntryRow> ListWithPythonZipfile(const std::string& path);

// The same four values from our index, names encoded as UTF-8.
std::vector<EntryRow> RowsOf(const COlmArchive& archive);

// A private copy of the real sample archive in dir (the scan opens archives exclusively, and
// tests run in parallel), or an empty path when the sample is not on this machine.
std::string CopyOfSampleArchive(const TempDir& dir);
