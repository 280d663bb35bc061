// Helpers of the archive tests: progress recording, scanning a file, and an independent
// listing of an archive by Python's zipfile module.
#pragma once

#include <string>
#include <vector>

#include "archive/OlmArchive.h"
#include "platform/Messages.h"
#include "support/SampleArchive.h"
#include "support/TempDir.h"
#include "tools/reference/ReferenceScan.h"

class ProgressRecorder : public MessageTarget {
 public:
  using Message = ProgressMessage;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    messages.push_back({message, wParam, lParam});
    return 1;
  }
  std::vector<Message> messages;
};

inline BOOL ScanFile(COlmArchive& archive, const std::string& path, ProgressRecorder* progress) {
  archive.m_hWndNotify = progress;
  archive.ClearIndex();
  return archive.ScanArchive(WString::FromUtf8(path));
}

// The entries of an archive as Python's zipfile sees them (central directory), in local-header
// order, with the data offset computed from each local header.
std::vector<EntryRow> ListWithPythonZipfile(const std::string& path);

// A private copy of the real sample archive in dir (the scan opens archives exclusively, and
// tests run in parallel), or an empty path when the sample is not on this machine.
std::string CopyOfSampleArchive(const TempDir& dir);
