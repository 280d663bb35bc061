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

// Takes one sequence at s[i..] apart byte by byte: on success sets cp and length. On failure sets
// length to the size of the maximal ill-formed subpart (at least 1).
bool DecodeByteByByte(std::string_view s, std::size_t i, char32_t& cp, std::size_t& length) {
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

// Decodes one well-formed sequence at s[i..], as nearly all text is made of, without the checks
// byte by byte: the lead byte gives the length, and the value shows an overlong form, a surrogate
// or a value above U+10FFFF. False for anything else, which is then taken apart byte by byte.
bool DecodeWellFormed(std::string_view s, std::size_t i, char32_t& cp, std::size_t& length) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data() + i);
  const std::size_t left = s.size() - i;
  if (p[0] < 0x80) {
    cp = p[0];
    length = 1;
    return true;
  }
  if (p[0] >= 0xC0 && p[0] < 0xE0 && left >= 2 && IsContinuation(p[1])) {
    cp = ((p[0] & 0x1Fu) << 6) | (p[1] & 0x3Fu);
    length = 2;
    return cp >= 0x80;
  }
  if (p[0] >= 0xE0 && p[0] < 0xF0 && left >= 3 && IsContinuation(p[1]) && IsContinuation(p[2])) {
    cp = ((p[0] & 0x0Fu) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
    length = 3;
    return cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF);
  }
  if (p[0] >= 0xF0 && p[0] < 0xF8 && left >= 4 && IsContinuation(p[1]) && IsContinuation(p[2]) &&
      IsContinuation(p[3])) {
    cp = ((p[0] & 0x07u) << 18) | ((p[1] & 0x3Fu) << 12) | ((p[2] & 0x3Fu) << 6) | (p[3] & 0x3Fu);
    length = 4;
    return cp >= 0x10000 && cp <= 0x10FFFF;
  }
  return false;
}

// Decodes one well-formed sequence at s[i..], quickly in the common forms; on success sets cp and
// length. On failure sets length to the size of the maximal ill-formed subpart (at least 1).
bool DecodeOne(std::string_view s, std::size_t i, char32_t& cp, std::size_t& length) {
  return DecodeWellFormed(s, i, cp, length) || DecodeByteByByte(s, i, cp, length);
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

// Words of eight bytes are read as little-endian numbers, so the lowest byte is the first.
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
constexpr std::uint64_t kLowBits = 0x0101010101010101ULL;

std::uint64_t WordAt(std::string_view s, std::size_t i) {
  return ReadU64(reinterpret_cast<const unsigned char*>(s.data() + i));
}

// The number of bytes of a word whose high bit is set in highBits (which holds high bits only).
std::size_t MarkedBytes(std::uint64_t highBits) {
  return static_cast<std::size_t>(((highBits >> 7) * kLowBits) >> 56);
}

// The units of well-formed text: one per byte that starts a character, and a second for each
// four-byte character (lead byte F0..F4), which becomes a surrogate pair. The count adds up byte
// by byte, so a well-formed start of any text never decodes to more units than the whole counts.
std::size_t WellFormedUnitCount(std::string_view bytes) {
  std::size_t units = 0;
  std::size_t i = 0;
  for (; i + sizeof(std::uint64_t) <= bytes.size(); i += sizeof(std::uint64_t)) {
    const std::uint64_t word = WordAt(bytes, i);
    const std::uint64_t continuations = word & ~(word << 1) & kHighBits;
    const std::uint64_t fourByteLeads = word & (word << 1) & (word << 2) & (word << 3) & kHighBits;
    units += sizeof(std::uint64_t) - MarkedBytes(continuations) + MarkedBytes(fourByteLeads);
  }
  for (; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    units += (IsContinuation(b) ? 0 : 1) + (b >= 0xF0 ? 1 : 0);
  }
  return units;
}

// The units of any text, an ill-formed sequence counted as it is decoded.
std::size_t UnitCount(std::string_view bytes, bool keepOddBytes) {
  std::size_t units = 0;
  std::size_t i = 0;
  while (i < bytes.size()) {
    char32_t cp;
    std::size_t length;
    if (DecodeOne(bytes, i, cp, length)) {
      units += cp >= 0x10000 ? 2 : 1;
    } else {
      units += keepOddBytes ? length : 1;
    }
    i += length;
  }
  return units;
}

// What decoding does with an ill-formed sequence: stop before it, store one U+FFFD, or keep each
// of its bytes as an escaped byte.
enum class IllFormed { kStop, kReplace, kKeepBytes };

struct DecodedPart {
  std::size_t bytesRead;
  char16_t* end;
};

// Stores the units of bytes at out, up to the end or (kStop) up to the first ill-formed sequence.
DecodedPart DecodeInto(std::string_view bytes, IllFormed illFormed, char16_t* out) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    // Most text is ASCII: eight bytes at a time while no byte has its high bit set, copied
    // first so that the compiler sees they cannot overlap the units and widens them at once.
    if (i + sizeof(std::uint64_t) <= bytes.size()) {
      unsigned char word[sizeof(std::uint64_t)];
      std::memcpy(word, bytes.data() + i, sizeof word);
      if ((ReadU64(word) & kHighBits) == 0) {
        for (unsigned char b : word) *out++ = b;
        i += sizeof word;
        continue;
      }
    }
    char32_t cp;
    std::size_t length;
    if (DecodeOne(bytes, i, cp, length)) {
      out = StoreCodePoint(out, cp);
    } else if (illFormed == IllFormed::kStop) {
      break;
    } else if (illFormed == IllFormed::kKeepBytes) {
      for (std::size_t k = i; k < i + length; ++k) {
        *out++ = static_cast<char16_t>(kEscapedByteBase + static_cast<unsigned char>(bytes[k]));
      }
    } else {
      *out++ = kReplacement;
    }
    i += length;
  }
  return {i, out};
}

// The result is sized once, exactly, so decoding touches no memory beyond it: by the cheap count
// while the text is well-formed, and from the first ill-formed sequence on (rare) by counting the
// rest as it decodes.
std::u16string DecodeUtf8Units(std::string_view bytes, bool keepOddBytes) {
  std::u16string out(WellFormedUnitCount(bytes), u'\0');
  const DecodedPart start = DecodeInto(bytes, IllFormed::kStop, out.data());
  if (start.bytesRead == bytes.size()) return out;
  const std::string_view rest = bytes.substr(start.bytesRead);
  const auto kept = static_cast<std::size_t>(start.end - out.data());
  out.resize(kept + UnitCount(rest, keepOddBytes));
  DecodeInto(rest, keepOddBytes ? IllFormed::kKeepBytes : IllFormed::kReplace, out.data() + kept);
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
  return UnitCount(std::string_view(text, std::strlen(text)), false) + 1;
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
