#include "archive/OlmArchive.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <exception>
#include <memory>
#include <new>
#include <string>

#include "archive/OlmMessages.h"
#include "archive/ZipFormat.h"
#include "platform/MessageBox.h"
#include "platform/TextCodec.h"

using namespace zipformat;

namespace {

// The first-pass buffer; also the largest single read of the pass.
constexpr std::size_t kFirstPassPieceSize = 0x100000;
// Where a header is expected behind entries that are large on average, the pass reads a piece of
// this size, enough for a header with a usual name and its ZIP64 block, and jumps over the data;
// while it searches bytes that belong to no entry the pieces double up to the whole buffer. So
// large entry data is neither read nor copied, and a long search still runs on large reads.
constexpr std::size_t kHeaderPieceSize = 0x100;
// Behind entries that are small on average the pass reads a window of this size instead, which
// holds the next headers too: a run of small item files costs one read call per window, not one
// per entry.
constexpr std::size_t kHeaderWindowSize = 0x20000;
// Entries are small while their mean span is at most this. The break-even, the span whose copy
// through a window costs as much as one header piece's read call, was measured at about 5 KB on
// one machine and about 13 KB on another; 16 KB was chosen above both.
constexpr std::uint64_t kSmallEntrySpan = 0x4000;
// The weight of the newest entry in the running mean of entry spans: one large entry among
// small ones turns the next reads into header pieces only for a few entries, and a single large
// entry right after small ones costs one window.
constexpr unsigned kSpanMeanShift = 3;
// A progress step is sent whenever the search position reaches a multiple of this.
constexpr std::uint64_t kProgressByteInterval = 10000;
constexpr WPARAM kProgressMax = 1000;
// What the second pass reads first where the first pass kept no copy of a header: the header,
// a usual name and the ZIP64 block at the start of the extra field. A longer name is read again
// whole.
constexpr std::size_t kHeaderBlockSize = 0x100;
// Why a scan failed when what ended it gave no words.
constexpr const char16_t* kUnknownScanFailure = u"Unknown error";

// a + b, held at the largest value instead of wrapping (a damaged size cannot move backwards).
std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b) {
  return b > UINT64_MAX - a ? UINT64_MAX : a + b;
}

// Reads count bytes at offset into out; bytes the file does not have are zero. Throws on a
// read error.
void ReadAt(File& file, std::uint64_t offset, void* out, std::size_t count) {
  const std::size_t got = file.ReadAt(offset, out, count);
  std::memset(static_cast<char*>(out) + got, 0, count - got);
}

}  // namespace

WString COlmArchive::EntryNameToCString(const char* name) {
  return DecodeEntryName(std::string_view(name, std::strlen(name)));
}

WString COlmArchive::DecodeEntryName(std::string_view name) {
  // Most names are ASCII, whose UTF-8 decoding is the bytes themselves.
  if (std::all_of(name.begin(), name.end(), [](char c) { return (c & 0x80) == 0; })) {
    return WString(name.begin(), name.end());
  }
  WString decoded(DecodeUtf8(name));
  decoded.shrink_to_fit();
  return decoded;
}

// The bytes of each accepted header that the second pass decodes (the header, its name and the
// start of its extra field), copied from the first pass's piece while they lie in it, so that
// the second pass need not read them from the file again. The copies live in chunks that are
// released as soon as the second pass has gone past them: they never add to the memory of the
// finished index.
class COlmArchive::HeaderCopies {
 public:
  // Keeps size bytes as the copy of the next header; size 0 records that none was kept.
  void Add(const unsigned char* bytes, std::size_t size) {
    const std::size_t record = kSizeField + size;
    if (chunks_.empty() || chunks_.back().size() + record > chunks_.back().capacity()) {
      chunks_.emplace_back();
      chunks_.back().reserve(std::max(kChunkSize, record));
    }
    std::vector<unsigned char>& chunk = chunks_.back();
    chunk.push_back(static_cast<unsigned char>(size & 0xFF));
    chunk.push_back(static_cast<unsigned char>(size >> 8));
    chunk.insert(chunk.end(), bytes, bytes + size);
  }

  // The copy of the next header, in the order of Add, or nullptr when none was kept.
  const unsigned char* Next() {
    if (!chunks_.empty() && next_ >= chunks_.front().size()) {
      chunks_.pop_front();
      next_ = 0;
    }
    if (chunks_.empty()) return nullptr;
    const std::vector<unsigned char>& chunk = chunks_.front();
    const std::size_t size = chunk[next_] | (static_cast<std::size_t>(chunk[next_ + 1]) << 8);
    const unsigned char* bytes = chunk.data() + next_ + kSizeField;
    next_ += kSizeField + size;
    return size > 0 ? bytes : nullptr;
  }

 private:
  static constexpr std::size_t kChunkSize = 0x100000;
  static constexpr std::size_t kSizeField = 2;  // a copy is at most 30 + 1024 + 20 bytes
  std::deque<std::vector<unsigned char>> chunks_;
  std::size_t next_ = 0;
};

const unsigned char* COlmArchive::ReadHeaderBlock(std::uint64_t offset, std::uint64_t fileLength,
                                                  std::vector<unsigned char>& block) {
  // Header, name and ZIP64 block, usually in one read; bytes past the end of the file are zero.
  const std::uint64_t available = fileLength > offset ? fileLength - offset : 0;
  std::size_t span = static_cast<std::size_t>(std::min<std::uint64_t>(kHeaderBlockSize, available));
  if (span < kLocalHeaderSize) span = kLocalHeaderSize;
  ReadAt(m_file, offset, block.data(), span);
  const std::size_t nameLength = ReadU16(block.data() + kNameLengthOffset);
  const std::size_t wanted = kLocalHeaderSize + nameLength + kZip64UsedBytes;
  if (wanted > span && span < available) {
    block.resize(std::max(block.size(), wanted));
    span = static_cast<std::size_t>(std::min<std::uint64_t>(wanted, available));
    ReadAt(m_file, offset, block.data(), std::max(span, kLocalHeaderSize));
  }
  return block.data();
}

void COlmArchive::ClearIndex() {
  std::vector<OlmZipEntry>().swap(m_entries);
  std::vector<std::uint64_t>().swap(m_headerOffsets);
}

BOOL COlmArchive::ScanArchive(const WString& path) {
  // Preparation.
  m_file.Close();
  m_headerOffsets.clear();
  m_readFailure.clear();
  if (!m_file.OpenReadExclusive(path)) {
    AfxMessageBox(u"cant open source file.......");
    return FALSE;
  }
  const std::size_t entriesBefore = m_entries.size();
  try {
    const std::uint64_t length = m_file.GetLength();
    if (length == 0) {
      m_file.Close();
      AfxMessageBox(u"file size zero .returning.......");
      return FALSE;
    }
    const auto start = static_cast<std::uint64_t>(m_scanStart);
    const auto end = static_cast<std::uint64_t>(m_scanEnd);
    const std::uint64_t rangeStart = m_scanStart >= 0 && start <= length ? start : 0;
    const std::uint64_t rangeEnd =
        m_scanEnd > 0 && m_scanEnd > m_scanStart && end <= length ? end : length;

    std::unique_ptr<unsigned char[]> piece(new unsigned char[kFirstPassPieceSize]);
    SendMessage(m_hWndNotify, WM_PROGRESS_RESET, 0, static_cast<LPARAM>(kProgressMax));
    HeaderCopies copies;
    FindLocalHeaders(piece.get(), copies, rangeStart, rangeEnd, length);
    piece.reset();
    if (IsStopRequested()) return AbandonScan(entriesBefore);
    m_headerOffsets.shrink_to_fit();  // kept for the life of the index
    BuildEntryIndex(copies, length);
    if (IsStopRequested()) return AbandonScan(entriesBefore);
    SendMessage(m_hWndNotify, WM_PROGRESS_STEP, kProgressMax, 0);
    return TRUE;
  } catch (const std::bad_alloc&) {
    // Memory that could not be had, the first pass's buffer included.
    m_readFailure = WString::FromUtf8(std::strerror(ENOMEM));
  } catch (const std::exception& failure) {
    // A read call that failed gives the system's words; any other failure its own.
    m_readFailure = WString::FromUtf8(failure.what());
  } catch (...) {
    m_readFailure = kUnknownScanFailure;
  }
  return AbandonScan(entriesBefore);
}

BOOL COlmArchive::AbandonScan(std::size_t entriesBefore) {
  m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(entriesBefore), m_entries.end());
  m_entries.shrink_to_fit();
  std::vector<std::uint64_t>().swap(m_headerOffsets);
  m_file.Close();
  return FALSE;
}

void COlmArchive::FindLocalHeaders(unsigned char* piece, HeaderCopies& copies,
                                   std::uint64_t rangeStart, std::uint64_t rangeEnd,
                                   std::uint64_t fileLength) {
  std::uint64_t pieceStart = 0;
  std::size_t pieceLength = 0;  // no piece loaded yet
  std::size_t pieceSize = kHeaderPieceSize;

  auto progress = [&](std::uint64_t p) {
    const double fraction = 1000.0 * static_cast<double>(p) / static_cast<double>(fileLength);
    SendMessage(m_hWndNotify, WM_PROGRESS_STEP, static_cast<WPARAM>(fraction), 0);
  };
  // Bytes the pass may read at offset: within the current piece, else re-read.
  auto loadPieceAt = [&](std::uint64_t p) -> bool {
    const std::size_t want =
        static_cast<std::size_t>(std::min<std::uint64_t>(pieceSize, rangeEnd - p));
    const std::size_t got = m_file.ReadAt(p, piece, want);
    pieceStart = p;
    pieceLength = got;
    return got >= kLocalHeaderSize;
  };
  // The 8 bytes of a ZIP64 compressed size, wherever they lie.
  auto readU64At = [&](std::uint64_t offset) -> std::uint64_t {
    unsigned char bytes[8];
    if (offset >= pieceStart && offset + 8 <= pieceStart + pieceLength) {
      std::memcpy(bytes, piece + (offset - pieceStart), 8);
    } else {
      ReadAt(m_file, offset, bytes, 8);
    }
    return ReadU64(bytes);
  };

  // Running mean of the bytes from one accepted header to where the next is expected; it
  // starts small, as in an archive's leading item files.
  std::uint64_t meanSpan = 0;
  auto readSizeAfter = [&](std::uint64_t span) -> std::size_t {
    meanSpan = meanSpan - (meanSpan >> kSpanMeanShift) + (span >> kSpanMeanShift);
    return meanSpan <= kSmallEntrySpan ? kHeaderWindowSize : kHeaderPieceSize;
  };

  std::uint64_t p = rangeStart;
  // A stop request is looked for once per header or piece: it waits for one read at most.
  while (p <= rangeEnd && rangeEnd - p >= kLocalHeaderSize && !IsStopRequested()) {
    if (p < pieceStart || p + kLocalHeaderSize > pieceStart + pieceLength) {
      if (!loadPieceAt(p)) break;
    }
    const unsigned char* at = piece + (p - pieceStart);
    // Search this piece for the next signature; positions whose 30 bytes leave the piece are
    // tested after the next read.
    const std::uint64_t lastTestable = pieceStart + pieceLength - kLocalHeaderSize;
    const std::size_t span = static_cast<std::size_t>(lastTestable - p) + 1;
    const unsigned char* found = at;
    const unsigned char* const stop = at + span;
    while (found < stop) {
      found = static_cast<const unsigned char*>(std::memchr(found, 'P', stop - found));
      if (found == nullptr) {
        found = stop;
        break;
      }
      if (ReadU32(found) == kLocalHeaderSignature) break;
      ++found;
    }
    const std::uint64_t q = pieceStart + static_cast<std::uint64_t>(found - piece);
    // Every position from p to q-1 failed the signature test: p advanced by one each time.
    for (std::uint64_t mark = (p / kProgressByteInterval + 1) * kProgressByteInterval; mark <= q;
         mark += kProgressByteInterval) {
      progress(mark);
    }
    p = q;
    if (found == stop) {  // p is the first position not yet tested
      pieceSize = std::min(2 * pieceSize, kFirstPassPieceSize);
      continue;
    }

    const LocalHeader header = LocalHeader::DecodeFrom(found);
    if (!header.IsAcceptable()) {
      p += kLocalHeaderSize;
    } else {
      m_headerOffsets.push_back(p);
      const std::size_t decoded = kLocalHeaderSize + header.nameLength +
                                  std::min<std::size_t>(header.extraLength, kZip64UsedBytes);
      copies.Add(found, p + decoded <= pieceStart + pieceLength ? decoded : 0);
      std::uint64_t size = header.compressedSize;
      const std::uint64_t extraStart = p + kLocalHeaderSize + header.nameLength;
      if (header.compressedSize == kZip64SizeMarker) {
        size = readU64At(extraStart + kZip64CompressedOffset);
        if (SaturatingAdd(p, size) > fileLength) size = 1;
      }
      const std::uint64_t next = SaturatingAdd(SaturatingAdd(extraStart, header.extraLength), size);
      const std::size_t readSize = readSizeAfter(next - p);
      if (next >= pieceStart + pieceLength) pieceSize = readSize;
      p = next;
    }
    // A size that carries p past the end of the file reports the end, not beyond it.
    progress(std::min(p, fileLength));
  }
}

void COlmArchive::BuildEntryIndex(HeaderCopies& copies, std::uint64_t fileLength) {
  const std::size_t count = m_headerOffsets.size();
  m_entries.reserve(m_entries.size() + count);
  std::vector<unsigned char> block(kHeaderBlockSize);
  for (std::size_t k = 0; k < count && !IsStopRequested(); ++k) {
    SendMessage(m_hWndNotify, WM_PROGRESS_STEP,
                static_cast<WPARAM>(1000.0 * static_cast<double>(k) / static_cast<double>(count)),
                0);
    const std::uint64_t offset = m_headerOffsets[k];
    const unsigned char* bytes = copies.Next();
    if (bytes == nullptr) bytes = ReadHeaderBlock(offset, fileLength, block);
    const LocalHeader header = LocalHeader::DecodeFrom(bytes);
    if (!header.HasSignature()) continue;

    const std::uint64_t extraStart = offset + kLocalHeaderSize + header.nameLength;
    const bool nameInFile = extraStart < fileLength;
    OlmZipEntry entry;
    entry.dataOffset = extraStart + header.extraLength;
    entry.compressedSize = header.compressedSize;
    entry.uncompressedSize = header.uncompressedSize;
    // The name's bytes up to the first NUL; they are all among the header's bytes when the
    // name is in the file.
    const char* nameBytes = reinterpret_cast<const char*>(bytes + kLocalHeaderSize);
    const std::string_view name(nameBytes, nameInFile ? strnlen(nameBytes, header.nameLength) : 0);

    if (header.versionNeeded == kZip64Version) {
      // The ZIP64 block's 20 bytes are in the file, and so among the header's bytes, when the
      // extra field is.
      if (entry.dataOffset < fileLength && header.extraLength >= kZip64UsedBytes) {
        const unsigned char* zip64 = bytes + kLocalHeaderSize + header.nameLength;
        if (ReadU16(zip64 + kZip64BlockIdOffset) == kZip64BlockId) {
          entry.uncompressedSize = ReadU64(zip64 + kZip64UncompressedOffset);
          entry.compressedSize = ReadU64(zip64 + kZip64CompressedOffset);
        }
      }
      entry.name = DecodeEntryName(name);
      m_entries.push_back(std::move(entry));
      continue;
    }

    const bool isLast = k + 1 == count;
    if ((header.flags & kDataDescriptorFlag) != 0 && !isLast &&
        offset + kDescriptorRuleMinSpan < fileLength && header.compressedSize == 0 &&
        header.uncompressedSize == 0) {
      unsigned char descriptor[kDataDescriptorSize];
      ReadAt(m_file, m_headerOffsets[k + 1] - kDataDescriptorSize, descriptor, sizeof descriptor);
      entry.compressedSize = ReadU32(descriptor + kDescriptorCompressedOffset);
      entry.uncompressedSize = ReadU32(descriptor + kDescriptorUncompressedOffset);
    }
    if (!nameInFile) continue;
    if ((header.flags & kUtf8NameFlag) != 0) {
      entry.name = DecodeEntryName(name);
    } else {
      // Each byte is the character of the same code.
      const auto* latin1 = reinterpret_cast<const unsigned char*>(name.data());
      entry.name.assign(latin1, latin1 + name.size());
    }
    m_entries.push_back(std::move(entry));
  }
}
