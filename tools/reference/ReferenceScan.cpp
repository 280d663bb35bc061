/*
 * Rebuilds, from a whole archive held in memory, what the scanner's two passes must give. The
 * first pass walks the bytes looking for local headers and records their offsets. The second pass
 * reads each recorded header into an index row. Both passes add to the same progress list, which
 * starts with a reset to a range of 1000. The passes must run in this order, because the second
 * reads only the offsets the first one found. RowsOf puts the scanner's own entries into the same
 * row shape, so the two can be compared.
 */
#include "tools/reference/ReferenceScan.h"

#include <algorithm>

#include "archive/OlmMessages.h"
#include "archive/ZipFormat.h"

namespace {

using namespace zipformat;

// Little-endian values at any offset; bytes past the end of the file read as zero.
class Bytes {
 public:
  explicit Bytes(std::string_view data) : data_(data) {}
  std::uint64_t Size() const { return data_.size(); }
  unsigned char At(std::uint64_t i) const {
    return i < data_.size() ? static_cast<unsigned char>(data_[i]) : 0;
  }
  std::uint64_t Le(std::uint64_t at, int width) const {
    std::uint64_t v = 0;
    // Builds the value from the highest byte down, so bytes 0x34 0x12 give 0x1234; bytes past the
    // end count as zero, so a header cut short by the file's end still reads.
    for (int i = width - 1; i >= 0; --i) v = (v << 8) | At(at + static_cast<std::uint64_t>(i));
    return v;
  }
  // Bytes [at, at + n) up to the first NUL.
  std::string CString(std::uint64_t at, std::uint64_t n) const {
    std::string s;
    for (std::uint64_t i = 0; i < n && At(at + i) != 0; ++i)
      s.push_back(static_cast<char>(At(at + i)));
    return s;
  }

 private:
  std::string_view data_;
};

WPARAM Permille(std::uint64_t part, std::uint64_t whole) {
  // Parts per thousand, rounded down: 1 of 3 gives 333.
  return static_cast<WPARAM>(1000.0 * static_cast<double>(part) / static_cast<double>(whole));
}

void ReferenceFirstPass(const Bytes& f, ReferenceScan& out) {
  const std::uint64_t length = f.Size();
  std::uint64_t p = 0;
  // The check p <= length comes first so the subtraction cannot wrap; after an entry, p can land
  // past the end or at UINT64_MAX, which ends the walk.
  while (p <= length && length - p >= kLocalHeaderSize) {
    if (f.Le(p, 4) != kLocalHeaderSignature) {
      ++p;
      // While stepping one byte at a time, progress is sent only at every 10000th position.
      if (p % 10000 == 0) out.progress.push_back({WM_PROGRESS_STEP, Permille(p, length), 0});
      continue;
    }
    const auto versionNeeded = f.Le(p + 4, 2), flags = f.Le(p + 6, 2);
    const auto compressed = f.Le(p + 18, 4), n = f.Le(p + 26, 2), e = f.Le(p + 28, 2);
    // A header with any of these high values or a name over 1024 bytes is not accepted: the walk
    // skips the fixed part of the header and keeps searching.
    if (versionNeeded >= 0x8000 || flags >= 0x8000 || e >= 0x8000 || n > 1024) {
      p += kLocalHeaderSize;
    } else {
      out.offsets.push_back(p);
      std::uint64_t size = compressed;
      // 0xFFFFFFFF sends the walk to the zip64 size that sits 12 bytes into the extra field; a
      // size past the file's end becomes 1, so the walk goes on just after the header.
      if (compressed == 0xFFFFFFFF) {
        size = f.Le(p + 30 + n + 12, 8);
        if (size > length || p + size > length) size = 1;
      }
      const std::uint64_t behind = p + 30 + n + e;
      // Saturates instead of wrapping, so an oversized size ends the loop.
      p = size > UINT64_MAX - behind ? UINT64_MAX : behind + size;
    }
    out.progress.push_back({WM_PROGRESS_STEP, Permille(std::min(p, length), length), 0});
  }
}

void ReferenceSecondPass(const Bytes& f, ReferenceScan& out) {
  const std::uint64_t length = f.Size();
  const std::size_t count = out.offsets.size();
  for (std::size_t k = 0; k < count; ++k) {
    out.progress.push_back({WM_PROGRESS_STEP, Permille(k, count), 0});
    const std::uint64_t at = out.offsets[k];
    if (f.Le(at, 4) != kLocalHeaderSignature) continue;
    const auto n = f.Le(at + 26, 2), e = f.Le(at + 28, 2);
    const bool nameInFile = at + 30 + n < length;
    const std::uint64_t dataOffset = at + 30 + n + e;
    std::uint64_t compressed = f.Le(at + 18, 4), uncompressed = f.Le(at + 22, 4);
    const std::string name = nameInFile ? f.CString(at + 30, n) : std::string();
    // Zip64 entries always decode their name as UTF-8 and get a row even when the name lies
    // outside the file; their sizes come from the extra field only when its first block has ID 1
    // and is at least 20 bytes long.
    if (f.Le(at + 4, 2) == kZip64Version) {
      if (dataOffset < length && e >= 20 && f.Le(at + 30 + n, 2) == 1) {
        uncompressed = f.Le(at + 30 + n + 4, 8);
        compressed = f.Le(at + 30 + n + 12, 8);
      }
      out.rows.emplace_back(COlmArchive::EntryNameToCString(name.c_str()).ToUtf8(), dataOffset,
                            compressed, uncompressed);
      continue;
    }
    const auto flags = f.Le(at + 6, 2);
    // With flag bit 3 set and zero sizes, the sizes come from the 16-byte data descriptor just
    // before the next header: compressed at +8, uncompressed at +12.
    if ((flags & 0x0008) != 0 && k + 1 < count && at + 42 < length && compressed == 0 &&
        uncompressed == 0) {
      compressed = f.Le(out.offsets[k + 1] - 16 + 8, 4);
      uncompressed = f.Le(out.offsets[k + 1] - 16 + 12, 4);
    }
    if (!nameInFile) continue;
    WString decoded;
    // Bit 11 marks a UTF-8 name; otherwise each byte becomes one character of the same value.
    if ((flags & 0x0800) != 0) {
      decoded = COlmArchive::EntryNameToCString(name.c_str());
    } else {
      for (unsigned char c : name) decoded.push_back(c);
    }
    out.rows.emplace_back(decoded.ToUtf8(), dataOffset, compressed, uncompressed);
  }
  // The closing 1000 is sent even when no entries were found.
  out.progress.push_back({WM_PROGRESS_STEP, 1000, 0});
}

}  // namespace

ReferenceScan ScanInMemory(std::string_view data) {
  const Bytes f(data);
  ReferenceScan out;
  out.progress.push_back({WM_PROGRESS_RESET, 0, 1000});
  ReferenceFirstPass(f, out);
  ReferenceSecondPass(f, out);
  return out;
}

std::vector<EntryRow> RowsOf(const COlmArchive& archive) {
  std::vector<EntryRow> rows;
  for (const auto& e : archive.m_entries) {
    rows.emplace_back(e.name.ToUtf8(), e.dataOffset, e.compressedSize, e.uncompressedSize);
  }
  return rows;
}
