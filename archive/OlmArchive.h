// The archive file and its entry index: finds the ZIP local headers of an .olm file without
// reading its central directory, and extracts single entries into memory.
#pragma once

#include <atomic>
#include <cstdint>
#include <string_view>
#include <vector>

#include "archive/OlmZipEntry.h"
#include "platform/File.h"
#include "platform/Messages.h"
#include "platform/WString.h"
#include "platform/WinTypes.h"

// The largest entry read as XML, far beyond any real item file (a 5,000-contact address book
// is 8 MB): a larger declared size is refused before anything is allocated, so a small hostile
// archive cannot make the reader hold gigabytes of text (buffer, parsed text and record copy).
inline constexpr std::uint64_t kMaxXmlEntrySize = 128ULL * 1024 * 1024;

class COlmArchive {
 public:
  COlmArchive() = default;

  // Indexes the archive at path, appending one entry per local header to m_entries. The caller
  // sets m_hWndNotify and empties m_entries first. TRUE when both passes ran; FALSE, without a
  // message, when they were stopped (m_bStopScan) or could not read the archive (then
  // m_readFailure says why).
  BOOL ScanArchive(const WString& path);

  // Empties the index (entries and header offsets) and gives its memory back, so that a small
  // archive opened after a huge one does not keep the huge one's capacity.
  void ClearIndex();

  // Decodes a NUL-terminated UTF-8 name.
  static WString EntryNameToCString(const char* name);

  // The entry's whole content followed by one zero byte, or NULL on failure. The data is read
  // through m_file with positional reads, which leave the file's position alone, so several
  // threads may extract at once; archivePath is not used. Only XML entries are extracted: one
  // that declares more than kMaxXmlEntrySize bytes is refused as a failure. When a read call of
  // the archive failed (the disk, not the entry's bytes), readFailure receives the system's
  // words for it, and when the file ends before the entry's data does (a file cut since its
  // scan), "the archive ends before this entry's data ends"; a damaged entry leaves it alone.
  char* ExtractEntry(OlmZipEntry entry, WString archivePath, WString* readFailure = nullptr);

  File m_file;
  std::vector<std::uint64_t> m_headerOffsets;
  HWND m_hWndNotify = nullptr;
  std::int64_t m_scanStart = 0;
  std::int64_t m_scanEnd = 0;
  // A stop request, from any thread (the program makes one when it closes): the passes end
  // between two reads, and the scan leaves the index as it found it, its header offsets empty and
  // the file closed. The scan never clears it.
  std::atomic<BYTE> m_bStopScan{0};
  BYTE m_bAbortScan = 0;
  std::vector<OlmZipEntry> m_entries;
  // Why the last scan could not read the archive, in the system's words ("Input/output error"):
  // a read call that failed, or memory that could not be had; another failure (of the progress
  // window, say) in its own words, or "Unknown error" when it has none. Empty after a scan that
  // ran to its end, was stopped, or could not open the file (which tells the user itself).
  WString m_readFailure;

 private:
  class HeaderCopies;

  // First pass: fills m_headerOffsets, reading the range through the 1 MB piece buffer, and
  // keeps in copies the bytes of each header that the second pass decodes.
  void FindLocalHeaders(unsigned char* piece, HeaderCopies& copies, std::uint64_t rangeStart,
                        std::uint64_t rangeEnd, std::uint64_t fileLength);
  // Second pass: one entry per accepted header.
  void BuildEntryIndex(HeaderCopies& copies, std::uint64_t fileLength);
  bool IsStopRequested() const { return m_bStopScan.load(std::memory_order_relaxed) != 0; }
  // The end of a stopped or failed scan: drops what it indexed (the entries from entriesBefore
  // on, and the memory reserved for them, and the header offsets) and closes the file.
  BOOL AbandonScan(std::size_t entriesBefore);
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
