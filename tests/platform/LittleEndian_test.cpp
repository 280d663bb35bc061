#include "platform/LittleEndian.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

const unsigned char* Bytes(const std::string& s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}

// Each value written and read back at every width, against the bytes written out by hand.
TEST(LittleEndian, LowByteFirstAtEveryWidth) {
  struct Case {
    std::uint64_t value;
    std::string bytes;  // 8 bytes, least significant first
  };
  const Case cases[] = {
      {0, std::string(8, '\0')},
      {0x0102030405060708ull, "\x08\x07\x06\x05\x04\x03\x02\x01"},
      {0xFFFFFFFFFFFFFFFFull, std::string(8, '\xFF')},
      {0x80000000000000FEull, std::string("\xFE\0\0\0\0\0\0\x80", 8)},
  };
  for (const Case& c : cases) {
    std::string out;
    AppendU32(out, static_cast<std::uint32_t>(c.value));
    AppendU64(out, c.value);
    EXPECT_EQ(out, c.bytes.substr(0, 4) + c.bytes) << c.value;
    EXPECT_EQ(ReadU16(Bytes(c.bytes)), static_cast<std::uint16_t>(c.value));
    EXPECT_EQ(ReadU32(Bytes(c.bytes)), static_cast<std::uint32_t>(c.value));
    EXPECT_EQ(ReadU64(Bytes(c.bytes)), c.value);
  }
}

}  // namespace
