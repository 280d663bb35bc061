#include "archive/SnapshotFormat.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/LittleEndian.h"
#include "platform/SafeFileWriter.h"
#include "platform/TextCodec.h"

using namespace snapshotformat;

namespace {

// Encoded bytes handed to the file at a time, and the most a decoder reads at once.
constexpr std::size_t kChunkSize = 1 << 20;

std::uint32_t TextBytes(std::u16string_view text) {
  return static_cast<std::uint32_t>(text.size() * 2);
}

// The index of the first zero unit, or the length when there is none. Four units are tested at
// a time: a 16-bit lane is zero exactly when subtracting one borrows into its top bit while the
// lane's own top bit was clear.
std::size_t FirstZeroUnit(std::u16string_view text) {
  constexpr std::uint64_t kLaneOnes = 0x0001000100010001ull;
  constexpr std::uint64_t kLaneTops = 0x8000800080008000ull;
  std::size_t at = 0;
  for (; at + 4 <= text.size(); at += 4) {
    std::uint64_t lanes;
    std::memcpy(&lanes, text.data() + at, sizeof lanes);
    if (((lanes - kLaneOnes) & ~lanes & kLaneTops) != 0) break;
  }
  while (at < text.size() && text[at] != 0) ++at;
  return at;
}

}  // namespace

void EncodeSnapshotHead(std::string& out, std::u16string_view archivePath, std::uint64_t count) {
  AppendU32(out, TextBytes(archivePath));
  AppendUtf16Le(out, archivePath);
  AppendU64(out, count);
}

void EncodeSnapshotRecord(std::string& out, const OlmZipEntry& entry) {
  AppendU64(out, entry.dataOffset);
  AppendU64(out, entry.compressedSize);
  AppendU64(out, entry.uncompressedSize);
  AppendU32(out, TextBytes(entry.name));
  AppendUtf16Le(out, entry.name);
}

SnapshotSaveResult SaveSnapshot(const WString& snapshotPath, const WString& archivePath,
                                const std::vector<OlmZipEntry>& entries) {
  SafeFileWriter writer;
  if (!writer.Open(snapshotPath)) return SnapshotSaveResult::kNotCreated;
  std::string bytes;
  bytes.reserve(kChunkSize * 2);
  EncodeSnapshotHead(bytes, archivePath, entries.size());
  for (const OlmZipEntry& entry : entries) {
    EncodeSnapshotRecord(bytes, entry);
    if (bytes.size() >= kChunkSize) {
      if (!writer.Write(bytes)) break;
      bytes.clear();
    }
  }
  writer.Write(bytes);
  return writer.Commit() ? SnapshotSaveResult::kSaved : SnapshotSaveResult::kWriteFailed;
}

SnapshotDecoder::SnapshotDecoder(std::uint64_t length, ReadFunction read)
    : length_(length),
      left_(length),
      unread_(length),
      read_(std::move(read)),
      buffer_(static_cast<std::size_t>(std::min<std::uint64_t>(kChunkSize, length))) {}

bool SnapshotDecoder::Fail() {
  failed_ = true;
  return false;
}

const unsigned char* SnapshotDecoder::Take(std::size_t size) {
  if (end_ - begin_ < size) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
    const auto want =
        static_cast<std::size_t>(std::min<std::uint64_t>(buffer_.size() - end_, unread_));
    std::size_t got = 0;
    try {
      got = read_(buffer_.data() + end_, want);
    } catch (...) {
      return nullptr;
    }
    // A file that ends before its length did is damaged like one that lies about a size.
    if (got != want) return nullptr;
    unread_ -= got;
    end_ += got;
    if (end_ - begin_ < size) return nullptr;
  }
  const unsigned char* bytes = buffer_.data() + begin_;
  begin_ += size;
  left_ -= size;
  return bytes;
}

bool SnapshotDecoder::DecodeText(std::uint64_t bytes, WString& text) {
  if (bytes % 2 != 0 || bytes > left_) return Fail();
  const auto length = static_cast<std::size_t>(bytes / 2);
  // A string too small is made anew at the exact size: growing one in place may double it.
  if (text.capacity() < length) text = WString(length, u'\0');
  text.clear();
  while (text.size() < length) {
    const std::size_t units = std::min(length - text.size(), buffer_.size() / 2);
    const unsigned char* p = Take(units * 2);
    if (p == nullptr) return Fail();
    if constexpr (std::endian::native == std::endian::little) {
      // Every field has an even size, so text always starts at an even offset of the buffer.
      text.append(reinterpret_cast<const char16_t*>(p), units);
    } else {
      for (std::size_t i = 0; i < units; ++i)
        text.push_back(static_cast<char16_t>(ReadU16(p + 2 * i)));
    }
  }
  text.resize(FirstZeroUnit(text));
  return true;
}

bool SnapshotDecoder::DecodePath(WString& archivePath) {
  if (failed_ || left_ < kPathOffset - kPathBytesOffset) return Fail();
  const unsigned char* p = Take(kPathOffset - kPathBytesOffset);
  if (p == nullptr) return Fail();
  return DecodeText(ReadU32(p), archivePath);
}

bool SnapshotDecoder::DecodeCount(std::uint64_t& count) {
  if (failed_ || left_ < kCountSize) return Fail();
  const unsigned char* p = Take(kCountSize);
  if (p == nullptr) return Fail();
  count = ReadU64(p);
  if (count > left_ / kRecordFixedSize) return Fail();
  return true;
}

bool SnapshotDecoder::DecodeRecord(OlmZipEntry& entry) {
  if (failed_ || left_ < kRecordFixedSize) return Fail();
  const unsigned char* p = Take(kRecordFixedSize);
  if (p == nullptr) return Fail();
  entry.dataOffset = ReadU64(p + kDataOffsetOffset);
  entry.compressedSize = ReadU64(p + kCompressedSizeOffset);
  entry.uncompressedSize = ReadU64(p + kUncompressedSizeOffset);
  return DecodeText(ReadU32(p + kNameBytesOffset), entry.name);
}

bool SnapshotDecoder::DecodeRecords(std::uint64_t count, OlmZipEntry& record,
                                    std::vector<OlmZipEntry>& entries) {
  if (failed_ || count > left_ / kRecordFixedSize) return Fail();
  entries.reserve(entries.size() + static_cast<std::size_t>(count));
  for (std::uint64_t k = 0; k < count; ++k) {
    if (!DecodeRecord(record)) return false;
    entries.push_back(record);
  }
  return true;
}
