// The program's wide string: UTF-16 code units, as the system's texts are designed around.
// Conversion to the window toolkit's string type happens only at the window boundary.
#pragma once

#include <string>
#include <string_view>

class WString : public std::u16string {
 public:
  using std::u16string::u16string;
  WString() = default;
  WString(const std::u16string& s) : std::u16string(s) {}
  WString(std::u16string&& s) : std::u16string(std::move(s)) {}

  // Decodes UTF-8 (invalid sequences become U+FFFD).
  static WString FromUtf8(std::string_view utf8);
  // Encodes as UTF-8 (unpaired surrogates become U+FFFD).
  std::string ToUtf8() const;

  bool IsEmpty() const { return empty(); }
  int GetLength() const { return static_cast<int>(size()); }

  // Index of the first occurrence at or after start, or -1.
  int Find(std::u16string_view what, int start = 0) const;
  int Find(char16_t ch, int start = 0) const;
  // Index of the last occurrence of ch, or -1.
  int ReverseFind(char16_t ch) const;
  WString Left(int count) const;
  WString Mid(int first) const;
  WString Mid(int first, int count) const;
  WString Right(int count) const;

  // Replaces every occurrence; returns how many were replaced.
  int Replace(std::u16string_view from, std::u16string_view to);

  // Case folding of ASCII and Latin-1 letters, enough for the file-name and folder-name
  // comparisons the program makes.
  WString Lowered() const;
  int CompareNoCase(std::u16string_view other) const;
  // Without the white space (blanks, tabs, line breaks, no-break spaces) at both ends.
  WString Trimmed() const;
};

inline WString operator+(const WString& a, const WString& b) {
  WString r(a);
  r.append(b);
  return r;
}
inline WString operator+(const WString& a, const char16_t* b) {
  WString r(a);
  r.append(b);
  return r;
}
inline WString operator+(const char16_t* a, const WString& b) {
  WString r(a);
  r.append(b);
  return r;
}
