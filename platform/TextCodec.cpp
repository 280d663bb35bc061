#include "platform/TextCodec.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/LittleEndian.h"

namespace {

constexpr char16_t kReplacement = 0xFFFD;
// A byte of a file name that is not part of well-formed UTF-8 is kept as the unpaired low
// surrogate U+DC00 + byte (0x80..0xFF), which no well-formed text holds.
constexpr char16_t kEscapedByteBase = 0xDC00;
constexpr char16_t kFirstEscapedByte = 0xDC80;
constexpr char16_t kLastEscapedByte = 0xDCFF;

// Windows-1252 characters of bytes 0x80..0x9F; the undefined five keep their own value.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool IsContinuation(unsigned char b) {
  return (b & 0xC0) == 0x80;
}

// Decodes one well-formed sequence at s[i..]; on success sets cp and length. On failure sets
// length to the size of the maximal ill-formed subpart (at least 1).
bool DecodeOne(std::string_view s, std::size_t i, char32_t& cp, std::size_t& length) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    cp = b0;
    length = 1;
    return true;
  }
  std::size_t need;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    need = 1;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    need = 2;
    cp = b0 & 0x0F;
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    need = 3;
    cp = b0 & 0x07;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    length = 1;
    return false;
  }
  length = 1;
  for (std::size_t k = 1; k <= need; ++k) {
    if (i + k >= s.size()) return false;
    const auto b = static_cast<unsigned char>(s[i + k]);
    if (k == 1 ? (b < lo || b > hi) : !IsContinuation(b)) return false;
    cp = (cp << 6) | (b & 0x3F);
    length = k + 1;
  }
  return true;
}

// Stores one character as its one or two UTF-16 units at out; returns the end of what it stored.
char16_t* StoreCodePoint(char16_t* out, char32_t cp) {
  if (cp < 0x10000) {
    *out++ = static_cast<char16_t>(cp);
  } else {
    cp -= 0x10000;
    *out++ = static_cast<char16_t>(0xD800 + (cp >> 10));
    *out++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
  }
  return out;
}

// An ill-formed sequence becomes one U+FFFD, or with keepOddBytes each of its bytes is kept as
// an escaped byte.
std::u16string DecodeUtf8Units(std::string_view bytes, bool keepOddBytes) {
  // No byte gives more than one unit (a four-byte character gives two), so the units are
  // stored straight into a string of the byte count, cut to its length at the end.
  std::u16string out(bytes.size(), u'\0');
  char16_t* end = out.data();
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {  // most text is ASCII
      *end++ = lead;
      ++i;
      continue;
    }
    char32_t cp;
    std::size_t length;
    if (DecodeOne(bytes, i, cp, length)) {
      end = StoreCodePoint(end, cp);
    } else if (keepOddBytes) {
      for (std::size_t k = i; k < i + length; ++k) {
        *end++ = static_cast<char16_t>(kEscapedByteBase + static_cast<unsigned char>(bytes[k]));
      }
    } else {
      *end++ = kReplacement;
    }
    i += length;
  }
  out.resize(static_cast<std::size_t>(end - out.data()));
  return out;
}

}  // namespace

void AppendCodePoint(std::u16string& out, char32_t cp) {
  char16_t units[2];
  out.append(units, StoreCodePoint(units, cp));
}

std::u16string DecodeUtf8(std::string_view bytes) {
  return DecodeUtf8Units(bytes, false);
}

std::u16string DecodeFileName(std::string_view bytes) {
  return DecodeUtf8Units(bytes, true);
}

bool IsValidUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    // Most of a text is ASCII: eight bytes at a time up to the first byte with its high bit set
    // (the words are read as little-endian numbers, so the lowest set bit is the first byte).
    if (i + sizeof(std::uint64_t) <= bytes.size()) {
      const std::uint64_t word =
          ReadU64(reinterpret_cast<const unsigned char*>(bytes.data() + i)) & 0x8080808080808080ULL;
      i += word == 0 ? sizeof word : static_cast<std::size_t>(std::countr_zero(word) / 8);
      if (word == 0) continue;
    }
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    // Two-byte sequences (Latin, Greek, Cyrillic letters) are the most common.
    if (lead >= 0xC2 && lead <= 0xDF && i + 1 < bytes.size() &&
        IsContinuation(static_cast<unsigned char>(bytes[i + 1]))) {
      i += 2;
      continue;
    }
    char32_t cp;
    std::size_t length;
    if (!DecodeOne(bytes, i, cp, length)) return false;
    i += length;
  }
  return true;
}

std::size_t Utf8UnitCountWithTerminator(const char* text) {
  const std::string_view s(text, std::strlen(text));
  std::size_t units = 0;
  std::size_t i = 0;
  while (i < s.size()) {
    char32_t cp;
    std::size_t length;
    units += (DecodeOne(s, i, cp, length) && cp >= 0x10000) ? 2 : 1;
    i += length;
  }
  return units + 1;
}

namespace {

std::string EncodeUtf8Units(std::u16string_view units, bool keepEscapedBytes) {
  std::string out;
  out.reserve(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) {
    char32_t cp = units[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      ++i;
    } else if (keepEscapedBytes && cp >= kFirstEscapedByte && cp <= kLastEscapedByte) {
      out.push_back(static_cast<char>(cp - kEscapedByteBase));
      continue;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = kReplacement;
    }
    AppendUtf8CodePoint(out, cp);
  }
  return out;
}

}  // namespace

void AppendUtf8CodePoint(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string EncodeUtf8(std::u16string_view units) {
  return EncodeUtf8Units(units, false);
}

std::string EncodeFileName(std::u16string_view units) {
  return EncodeUtf8Units(units, true);
}

std::string EncodeUtf16Le(std::u16string_view units) {
  std::string bytes;
  AppendUtf16Le(bytes, units);
  return bytes;
}

void AppendUtf16Le(std::string& out, std::u16string_view units) {
  const std::size_t start = out.size();
  out.resize(start + units.size() * 2);
  auto* bytes = reinterpret_cast<unsigned char*>(out.data() + start);
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(bytes, units.data(), units.size() * 2);
  } else {
    for (std::size_t i = 0; i < units.size(); ++i) StoreU16(bytes + 2 * i, units[i]);
  }
}

std::u16string DecodeCp1252(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    out.push_back(b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : char16_t{b});
  }
  return out;
}

std::string EncodeCp1252(std::u16string_view units) {
  std::string out;
  out.reserve(units.size());
  for (char16_t u : units) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
      out.push_back(static_cast<char>(u));
      continue;
    }
    char mapped = '?';
    for (std::size_t k = 0; k < kCp1252High.size(); ++k) {
      if (kCp1252High[k] == u) {
        mapped = static_cast<char>(0x80 + k);
        break;
      }
    }
    out.push_back(mapped);
  }
  return out;
}
