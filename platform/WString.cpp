/*
 * Adds int-indexed search, slicing, replacement, case folding and trimming to the UTF-16 string,
 * and hands text conversion to the codec functions. Positions are ints, with -1 for not found.
 * Slicing clamps its arguments into range instead of throwing, so callers may pass counts past
 * either end.
 */
#include "platform/WString.h"

#include <algorithm>

#include "platform/TextCodec.h"

WString WString::FromUtf8(std::string_view utf8) {
  return WString(DecodeUtf8(utf8));
}

std::string WString::ToUtf8() const {
  return EncodeUtf8(*this);
}

int WString::Find(std::u16string_view what, int start) const {
  // A start equal to the length is allowed; searching from there finds only an empty needle, at
  // that index.
  if (start < 0 || static_cast<size_type>(start) > size()) return -1;
  const size_type pos = find(what, static_cast<size_type>(start));
  return pos == npos ? -1 : static_cast<int>(pos);
}

int WString::Find(char16_t ch, int start) const {
  return Find(std::u16string_view(&ch, 1), start);
}

int WString::ReverseFind(char16_t ch) const {
  const size_type pos = rfind(ch);
  return pos == npos ? -1 : static_cast<int>(pos);
}

WString WString::Left(int count) const {
  count = std::clamp(count, 0, GetLength());
  return WString(substr(0, static_cast<size_type>(count)));
}

WString WString::Mid(int first) const {
  return Mid(first, GetLength());
}

WString WString::Mid(int first, int count) const {
  first = std::clamp(first, 0, GetLength());
  // Clamping first, and then count against what remains, keeps substr in range: on a 5-unit string
  // Mid(3, 10) gives the last 2 units and Mid(-2, 2) gives the first 2.
  count = std::clamp(count, 0, GetLength() - first);
  return WString(substr(static_cast<size_type>(first), static_cast<size_type>(count)));
}

WString WString::Right(int count) const {
  count = std::clamp(count, 0, GetLength());
  return WString(substr(size() - static_cast<size_type>(count)));
}

int WString::Replace(std::u16string_view from, std::u16string_view to) {
  if (from.empty()) return 0;
  int replaced = 0;
  size_type pos = 0;
  while ((pos = find(from, pos)) != npos) {
    replace(pos, from.size(), to);
    // Searching resumes past the inserted text, so a replacement that contains from is not matched
    // again: replacing "a" with "aa" in "aa" gives "aaaa" and returns 2.
    pos += to.size();
    ++replaced;
  }
  return replaced;
}

namespace {

char16_t FoldCase(char16_t c) {
  if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 32);
  // Latin-1 capitals 0xC0..0xDE sit 32 below their small forms, as in ASCII; 0xD7, the
  // multiplication sign, has no case.
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return static_cast<char16_t>(c + 32);
  return c;
}

}  // namespace

WString WString::Lowered() const {
  WString r(*this);
  for (auto& c : r) c = FoldCase(c);
  return r;
}

WString WString::Trimmed() const {
  constexpr std::u16string_view kWhiteSpace = u" \t\n\v\f\r\u00a0\u3000";
  const size_type first = find_first_not_of(kWhiteSpace);
  if (first == npos) return WString();
  return WString(substr(first, find_last_not_of(kWhiteSpace) - first + 1));
}

int WString::CompareNoCase(std::u16string_view other) const {
  const size_type n = std::min(size(), other.size());
  for (size_type i = 0; i < n; ++i) {
    const char16_t a = FoldCase((*this)[i]);
    const char16_t b = FoldCase(other[i]);
    if (a != b) return a < b ? -1 : 1;
  }
  if (size() == other.size()) return 0;
  return size() < other.size() ? -1 : 1;
}
