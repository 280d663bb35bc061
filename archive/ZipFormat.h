// The parts of the ZIP format the archive reader decodes: the local file header, the ZIP64
// extra block at the start of its extra field, and the data descriptor. All little-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/LittleEndian.h"

namespace zipformat {

// "PK" 03 04 as a little-endian 32-bit value.
constexpr std::uint32_t kLocalHeaderSignature = 0x04034B50;
constexpr std::size_t kLocalHeaderSize = 30;

// Field offsets within the local header.
constexpr std::size_t kVersionNeededOffset = 4;
constexpr std::size_t kFlagsOffset = 6;
constexpr std::size_t kCompressedSizeOffset = 18;
constexpr std::size_t kUncompressedSizeOffset = 22;
constexpr std::size_t kNameLengthOffset = 26;
constexpr std::size_t kExtraLengthOffset = 28;

// Version needed to extract that selects ZIP64 mode (exactly this value).
constexpr std::uint16_t kZip64Version = 45;
// A 32-bit size field of this value means "see the ZIP64 block".
constexpr std::uint32_t kZip64SizeMarker = 0xFFFFFFFF;

// Acceptance limits of a candidate header.
constexpr std::uint16_t kMaxVersionNeeded = 0x7FFF;
constexpr std::uint16_t kMaxFlags = 0x7FFF;
constexpr std::uint16_t kMaxExtraLength = 0x7FFF;
constexpr std::uint16_t kMaxNameLength = 1024;

// General-purpose flags: the sizes follow the data in a descriptor (bit 3); the name is UTF-8
// (bit 11).
constexpr std::uint16_t kDataDescriptorFlag = 0x0008;
constexpr std::uint16_t kUtf8NameFlag = 0x0800;

// ZIP64 extra block, at extra-field offset 0.
constexpr std::uint16_t kZip64BlockId = 1;
constexpr std::size_t kZip64BlockIdOffset = 0;
constexpr std::size_t kZip64UncompressedOffset = 4;
constexpr std::size_t kZip64CompressedOffset = 12;
constexpr std::size_t kZip64UsedBytes = 20;  // id, data size, the two 8-byte sizes

// Data descriptor: the 16 bytes just before the next header found.
constexpr std::size_t kDataDescriptorSize = 16;
constexpr std::size_t kDescriptorCompressedOffset = 8;
constexpr std::size_t kDescriptorUncompressedOffset = 12;

// Second-pass limit for taking sizes from a data descriptor: header offset + this < file length.
constexpr std::uint64_t kDescriptorRuleMinSpan = 42;

// The fields of a local header the reader uses.
struct LocalHeader {
  std::uint32_t signature = 0;
  std::uint16_t versionNeeded = 0;
  std::uint16_t flags = 0;
  std::uint32_t compressedSize = 0;
  std::uint32_t uncompressedSize = 0;
  std::uint16_t nameLength = 0;
  std::uint16_t extraLength = 0;

  // Decodes the 30 bytes at p.
  static LocalHeader DecodeFrom(const unsigned char* p) {
    LocalHeader h;
    h.signature = ReadU32(p);
    h.versionNeeded = ReadU16(p + kVersionNeededOffset);
    h.flags = ReadU16(p + kFlagsOffset);
    h.compressedSize = ReadU32(p + kCompressedSizeOffset);
    h.uncompressedSize = ReadU32(p + kUncompressedSizeOffset);
    h.nameLength = ReadU16(p + kNameLengthOffset);
    h.extraLength = ReadU16(p + kExtraLengthOffset);
    return h;
  }

  bool HasSignature() const { return signature == kLocalHeaderSignature; }

  // The first pass's acceptance test of a candidate.
  bool IsAcceptable() const {
    return versionNeeded <= kMaxVersionNeeded && flags <= kMaxFlags &&
           extraLength <= kMaxExtraLength && nameLength <= kMaxNameLength;
  }
};

}  // namespace zipformat
