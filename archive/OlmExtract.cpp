// Extraction of one entry into memory: stored data copied, anything else raw-inflated.
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "archive/OlmArchive.h"

namespace {

// Size of the compressed-input and inflated-output work buffers, and of each read.
constexpr std::size_t kInflateChunk = 0x4000;
// The read counts are 32-bit: the compressed data must fit.
constexpr std::uint64_t kMaxCompressedSize = 0xFFFFFFFFULL;
// The reason given for a read that the end of the file cut short of the entry's data: a file
// cut or replaced since its scan, or damaged already when it was scanned.
constexpr char kArchiveEndsEarly[] = "the archive ends before this entry's data ends";

struct BufferRelease {
  void operator()(char* buffer) const { FreeExtractedBuffer(buffer); }
};

// A read that brought fewer bytes than were left of the entry's data, where left may be less
// than the bytes asked for, is a failed read: the bytes missing are not in the file.
void RequireEntryBytes(std::size_t got, std::uint64_t asked, std::uint64_t left) {
  if (got < std::min(asked, left)) throw FileException(kArchiveEndsEarly);
}

// Inflates the compressedSize bytes at offset into out[0..capacity).
void InflateInto(File& file, std::uint64_t offset, std::uint64_t compressedSize, char* out,
                 std::uint64_t capacity) {
  z_stream stream{};
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return;
  auto input = std::make_unique<unsigned char[]>(kInflateChunk);
  auto output = std::make_unique<unsigned char[]>(kInflateChunk);
  std::uint64_t readSoFar = 0;
  std::uint64_t written = 0;
  uLong lastTotalOut = 0;
  bool finished = capacity == 0;
  try {
    while (!finished && readSoFar < compressedSize) {
      const std::size_t want =
          compressedSize < kInflateChunk ? static_cast<std::size_t>(compressedSize) : kInflateChunk;
      const std::size_t got = file.ReadAt(offset + readSoFar, input.get(), want);
      RequireEntryBytes(got, want, compressedSize - readSoFar);
      readSoFar += want;
      stream.next_in = input.get();
      stream.avail_in = static_cast<uInt>(got);
      do {
        stream.next_out = output.get();
        stream.avail_out = kInflateChunk;
        const int rc = inflate(&stream, Z_NO_FLUSH);
        if (rc == Z_STREAM_ERROR || rc == Z_MEM_ERROR) {
          finished = true;
          break;
        }
        const uLong produced = stream.total_out - lastTotalOut;
        if (produced > 0) {
          if (written + produced > capacity) {
            finished = true;
            break;
          }
          std::memcpy(out + written, output.get(), produced);
          written += produced;
          lastTotalOut = stream.total_out;
        }
        if (rc == Z_STREAM_END || rc == Z_DATA_ERROR || rc == Z_NEED_DICT || written == capacity) {
          finished = true;
          break;
        }
        if (rc == Z_BUF_ERROR) break;  // wants more input: read the next piece
      } while (stream.avail_out == 0);
    }
  } catch (...) {
    inflateEnd(&stream);
    throw;
  }
  inflateEnd(&stream);
}

}  // namespace

char* COlmArchive::ExtractEntry(OlmZipEntry entry, WString /*archivePath*/, WString* readFailure) {
  if (entry.compressedSize > kMaxCompressedSize || entry.uncompressedSize > kMaxXmlEntrySize) {
    return nullptr;
  }
  std::unique_ptr<char, BufferRelease> buffer;
  try {
    buffer.reset(AllocateEntryBuffer(static_cast<std::size_t>(entry.uncompressedSize) + 1));
    if (!buffer) return nullptr;
    if (entry.compressedSize == entry.uncompressedSize) {
      const auto size = static_cast<std::size_t>(entry.compressedSize);
      RequireEntryBytes(m_file.ReadAt(entry.dataOffset, buffer.get(), size), size, size);
    } else {
      InflateInto(m_file, entry.dataOffset, entry.compressedSize, buffer.get(),
                  entry.uncompressedSize);
    }
  } catch (const FileException& failure) {
    if (readFailure != nullptr) *readFailure = WString::FromUtf8(failure.what());
    return nullptr;
  } catch (...) {
    return nullptr;
  }
  return buffer.release();
}

char* AllocateEntryBuffer(std::size_t size) {
  return static_cast<char*>(std::calloc(size, 1));
}

void FreeExtractedBuffer(char* buffer) {
  std::free(buffer);
}
