#include "archive/OlmArchive.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "archive/OlmMessages.h"
#include "archive/ZipFormat.h"
#include "platform/MessageBox.h"
#include "platform/TextCodec.h"

using namespace zipformat;

namespace {

// One first-pass piece; also the largest single read of the pass.
constexpr std::size_t kFirstPassPieceSize = 0x100000;
// A progress step is sent whenever the search position reaches a multiple of this.
constexpr std::uint64_t kProgressByteInterval = 10000;
constexpr WPARAM kProgressMax = 1000;

// a + b, held at the largest value instead of wrapping (a damaged size cannot move backwards).
std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b) {
  return b > UINT64_MAX - a ? UINT64_MAX : a + b;
}

// Reads count bytes at offset into out; bytes the file does not have stay zero. Throws on a
// read error.
void ReadAt(File& file, std::uint64_t offset, void* out, std::size_t count) {
  std::memset(out, 0, count);
  file.Seek(offset);
  file.Read(out, count);
}

}  // namespace

WString COlmArchive::EntryNameToCString(const char* name) {
  return WString(DecodeUtf8(std::string_view(name, std::strlen(name))));
}

BOOL COlmArchive::ScanArchive(const WString& path) {
  // Preparation.
  m_file.Close();
  m_headerOffsets.clear();
  if (!m_file.OpenReadExclusive(path)) {
    AfxMessageBox(u"cant open source file.......");
    return FALSE;
  }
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

    std::unique_ptr<unsigned char[]> piece(new (std::nothrow) unsigned char[kFirstPassPieceSize]);
    if (!piece) {
      m_file.Close();
      return FALSE;
    }
    SendMessage(m_hWndNotify, WM_PROGRESS_RESET, 0, static_cast<LPARAM>(kProgressMax));
    FindLocalHeaders(piece.get(), rangeStart, rangeEnd, length);
    piece.reset();
    BuildEntryIndex(length);
    SendMessage(m_hWndNotify, WM_PROGRESS_STEP, kProgressMax, 0);
    return TRUE;
  } catch (...) {
    return FALSE;
  }
}

void COlmArchive::FindLocalHeaders(unsigned char* piece, std::uint64_t rangeStart,
                                   std::uint64_t rangeEnd, std::uint64_t fileLength) {
  std::uint64_t pieceStart = 0;
  std::size_t pieceLength = 0;  // no piece loaded yet

  auto progress = [&](std::uint64_t p) {
    const double fraction = 1000.0 * static_cast<double>(p) / static_cast<double>(fileLength);
    SendMessage(m_hWndNotify, WM_PROGRESS_STEP, static_cast<WPARAM>(fraction), 0);
  };
  // Bytes the pass may read at offset: within the current piece, else re-read.
  auto loadPieceAt = [&](std::uint64_t p) -> bool {
    const std::size_t want =
        static_cast<std::size_t>(std::min<std::uint64_t>(kFirstPassPieceSize, rangeEnd - p));
    std::memset(piece, 0, want);
    m_file.Seek(p);
    const std::size_t got = m_file.Read(piece, want);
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

  std::uint64_t p = rangeStart;
  while (p <= rangeEnd && rangeEnd - p >= kLocalHeaderSize) {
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
    if (found == stop) continue;  // p is the first position not yet tested

    const LocalHeader header = LocalHeader::DecodeFrom(found);
    if (!header.IsAcceptable()) {
      p += kLocalHeaderSize;
    } else {
      m_headerOffsets.push_back(p);
      std::uint64_t size = header.compressedSize;
      const std::uint64_t extraStart = p + kLocalHeaderSize + header.nameLength;
      if (header.compressedSize == kZip64SizeMarker) {
        size = readU64At(extraStart + kZip64CompressedOffset);
        if (SaturatingAdd(p, size) > fileLength) size = 1;
      }
      p = SaturatingAdd(SaturatingAdd(extraStart, header.extraLength), size);
    }
    // A size that carries p past the end of the file reports the end, not beyond it.
    progress(std::min(p, fileLength));
  }
}

void COlmArchive::BuildEntryIndex(std::uint64_t fileLength) {
  const std::size_t count = m_headerOffsets.size();
  for (std::size_t k = 0; k < count; ++k) {
    SendMessage(m_hWndNotify, WM_PROGRESS_STEP,
                static_cast<WPARAM>(1000.0 * static_cast<double>(k) / static_cast<double>(count)),
                0);
    const std::uint64_t offset = m_headerOffsets[k];
    unsigned char raw[kLocalHeaderSize];
    ReadAt(m_file, offset, raw, sizeof raw);
    const LocalHeader header = LocalHeader::DecodeFrom(raw);
    if (!header.HasSignature()) continue;

    const std::uint64_t nameStart = offset + kLocalHeaderSize;
    const std::uint64_t extraStart = nameStart + header.nameLength;
    const bool nameInFile = extraStart < fileLength;
    OlmZipEntry entry;
    entry.dataOffset = extraStart + header.extraLength;
    entry.compressedSize = header.compressedSize;
    entry.uncompressedSize = header.uncompressedSize;

    std::string name;
    if (nameInFile) {
      name.resize(header.nameLength);
      ReadAt(m_file, nameStart, name.data(), name.size());
      name.resize(std::strlen(name.c_str()));  // up to the first NUL
    }

    if (header.versionNeeded == kZip64Version) {
      if (entry.dataOffset < fileLength && header.extraLength >= kZip64UsedBytes) {
        unsigned char block[kZip64UsedBytes];
        ReadAt(m_file, extraStart, block, sizeof block);
        if (ReadU16(block + kZip64BlockIdOffset) == kZip64BlockId) {
          entry.uncompressedSize = ReadU64(block + kZip64UncompressedOffset);
          entry.compressedSize = ReadU64(block + kZip64CompressedOffset);
        }
      }
      entry.name = EntryNameToCString(name.c_str());
      m_entries.push_back(std::move(entry));
      continue;
    }

    const bool isLast = k + 1 == count;
    if (static_cast<std::int16_t>(header.flags) >= kDataDescriptorFlagThreshold && !isLast &&
        offset + kDescriptorRuleMinSpan < fileLength && header.compressedSize == 0 &&
        header.uncompressedSize == 0) {
      unsigned char descriptor[kDataDescriptorSize];
      ReadAt(m_file, m_headerOffsets[k + 1] - kDataDescriptorSize, descriptor, sizeof descriptor);
      entry.compressedSize = ReadU32(descriptor + kDescriptorCompressedOffset);
      entry.uncompressedSize = ReadU32(descriptor + kDescriptorUncompressedOffset);
    }
    if (!nameInFile) continue;
    entry.name.reserve(name.size());
    for (unsigned char c : name) entry.name.push_back(static_cast<char16_t>(c));
    m_entries.push_back(std::move(entry));
  }
}
