// The scan snapshot file: the archive's path and its whole entry index, so that a later load can
// restore the index without scanning the archive again. All numbers are unsigned little-endian,
// texts are UTF-16LE without terminator; there is no header, padding or checksum, and nothing
// follows the last record:
//   pathBytes (4), path (pathBytes), count (8), then count records of
//   dataOffset (8), compressedSize (8), uncompressedSize (8), nameBytes (4), name (nameBytes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "archive/OlmZipEntry.h"
#include "platform/WString.h"

namespace snapshotformat {

// The head: the archive path behind its byte length, then the number of records.
constexpr std::size_t kPathBytesOffset = 0;
constexpr std::size_t kPathOffset = 4;
constexpr std::size_t kCountSize = 8;

// Field offsets within one record; the name follows the fixed part.
constexpr std::size_t kDataOffsetOffset = 0;
constexpr std::size_t kCompressedSizeOffset = 8;
constexpr std::size_t kUncompressedSizeOffset = 16;
constexpr std::size_t kNameBytesOffset = 24;
constexpr std::size_t kRecordFixedSize = 28;

}  // namespace snapshotformat

// Appends the head of a snapshot of count records for the archive at archivePath.
void EncodeSnapshotHead(std::string& out, std::u16string_view archivePath, std::uint64_t count);
// Appends the record of one entry.
void EncodeSnapshotRecord(std::string& out, const OlmZipEntry& entry);

enum class SnapshotSaveResult {
  kSaved,
  kNotCreated,   // the file could not be made; nothing was written
  kWriteFailed,  // a write failed; an older file of that name is left as it was
};

// Writes the snapshot of archivePath and entries to snapshotPath. The file takes that name only
// once all of it is written.
SnapshotSaveResult SaveSnapshot(const WString& snapshotPath, const WString& archivePath,
                                const std::vector<OlmZipEntry>& entries);

// Reads a snapshot front to back. Every length and the count are checked against the bytes left
// before anything is allocated or read, so a damaged or hostile file costs no more memory than
// its own size: a text length must be even and fit the rest, the count must leave room for that
// many fixed record parts, and every read must return all that was asked. Any decode call that
// fails leaves the decoder failed.
class SnapshotDecoder {
 public:
  // Reads into buffer up to count bytes and returns how many it read: fewer only at the end of
  // the file. May throw; a throw counts as a failed read.
  using ReadFunction = std::function<std::size_t(void* buffer, std::size_t count)>;

  // A snapshot of length bytes, read through read from its first byte.
  SnapshotDecoder(std::uint64_t length, ReadFunction read);

  // The archive path, up to its first zero character (the path is read whole).
  bool DecodePath(WString& archivePath);
  bool DecodeCount(std::uint64_t& count);
  // One record; the name up to its first zero character.
  bool DecodeRecord(OlmZipEntry& entry);
  // count records (the count DecodeCount gave), each read into record and copied onto the end of
  // entries. Room for all of them is made first, once the count is checked against the bytes
  // left: at most two bytes of index for each byte of the file. The records read before a
  // failure stay.
  bool DecodeRecords(std::uint64_t count, OlmZipEntry& record, std::vector<OlmZipEntry>& entries);

  // Bytes consumed so far.
  std::uint64_t Position() const { return length_ - left_; }

 private:
  // Makes size bytes (at most the buffer's size) available at the buffer's front.
  const unsigned char* Take(std::size_t size);
  // A UTF-16LE text of bytes bytes, cut at its first zero character.
  bool DecodeText(std::uint64_t bytes, WString& text);
  bool Fail();

  std::uint64_t length_;
  std::uint64_t left_;    // bytes not yet consumed, buffered ones included
  std::uint64_t unread_;  // bytes not yet read from the file
  ReadFunction read_;
  std::vector<unsigned char> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool failed_ = false;
};
