// The archive file and its entry index: finds the ZIP local headers of an .olm file without
// reading its central directory, and extracts single entries into memory.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "archive/OlmZipEntry.h"
#include "platform/File.h"
#include "platform/Messages.h"
#include "platform/WString.h"
#include "platform/WinTypes.h"

class COlmArchive {
 public:
  COlmArchive() = default;

  // Indexes the archive at path, appending one entry per local header to m_entries. The caller
  // sets m_hWndNotify and empties m_entries first. TRUE when both passes ran.
  BOOL ScanArchive(const WString& path);

  // Decodes a NUL-terminated UTF-8 name.
  static WString EntryNameToCString(const char* name);

  // The entry's whole content followed by one zero byte, or NULL on failure. The data is read
  // through m_file with positional reads, which leave the file's position alone, so several
  // threads may extract at once; archivePath is not used.
  char* ExtractEntry(OlmZipEntry entry, WString archivePath);

  File m_file;
  std::vector<std::uint64_t> m_headerOffsets;
  HWND m_hWndNotify = nullptr;
  std::int64_t m_scanStart = 0;
  std::int64_t m_scanEnd = 0;
  BYTE m_bStopScan = 0;
  BYTE m_bAbortScan = 0;
  std::vector<OlmZipEntry> m_entries;

 private:
  class HeaderCopies;

  // First pass: fills m_headerOffsets, reading the range through the 1 MB piece buffer, and
  // keeps in copies the bytes of each header that the second pass decodes.
  void FindLocalHeaders(unsigned char* piece, HeaderCopies& copies, std::uint64_t rangeStart,
                        std::uint64_t rangeEnd, std::uint64_t fileLength);
  // Second pass: one entry per accepted header.
  void BuildEntryIndex(HeaderCopies& copies, std::uint64_t fileLength);
  // The header at offset with its name and the start of its extra field, read into block.
  const unsigned char* ReadHeaderBlock(std::uint64_t offset, std::uint64_t fileLength,
                                       std::vector<unsigned char>& block);
  // EntryNameToCString on a name of known length.
  static WString DecodeEntryName(std::string_view name);
};

// An entry buffer of size bytes, all zero, as COlmArchive::ExtractEntry returns it; NULL when it
// cannot be had. The zeros come from the system on first touch, so a damaged entry that declares
// gigabytes costs memory only for the bytes really written.
char* AllocateEntryBuffer(std::size_t size);
// Releases a buffer returned by COlmArchive::ExtractEntry or AllocateEntryBuffer.
void FreeExtractedBuffer(char* buffer);
