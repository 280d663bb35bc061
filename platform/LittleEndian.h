// Little-endian numbers in byte buffers: the byte order of the ZIP format, of the scan snapshot
// and of UTF-16LE text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

inline std::uint16_t ReadU16(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::uint32_t ReadU32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline std::uint64_t ReadU64(const unsigned char* p) {
  return static_cast<std::uint64_t>(ReadU32(p)) |
         (static_cast<std::uint64_t>(ReadU32(p + 4)) << 32);
}

inline void StoreU16(unsigned char* p, std::uint16_t value) {
  p[0] = static_cast<unsigned char>(value & 0xFF);
  p[1] = static_cast<unsigned char>(value >> 8);
}

// Every byte of value, least significant first, appended to out in one step.
template <typename Unsigned>
inline void AppendLittleEndian(std::string& out, Unsigned value) {
  char bytes[sizeof(Unsigned)];
  for (std::size_t i = 0; i < sizeof(Unsigned); ++i) {
    bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  }
  out.append(bytes, sizeof bytes);
}

inline void AppendU32(std::string& out, std::uint32_t value) {
  AppendLittleEndian(out, value);
}
inline void AppendU64(std::string& out, std::uint64_t value) {
  AppendLittleEndian(out, value);
}
