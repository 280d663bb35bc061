// Code-page conversions with the behaviour of the system converters the design relies on.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/WString.h"

// Decodes UTF-8 into UTF-16 the way the system's UTF-8 converter does with no flags: every
// ill-formed sequence (overlong forms, surrogates, values above U+10FFFF, truncated sequences,
// stray continuation bytes) is replaced by U+FFFD, one replacement per maximal ill-formed subpart.
std::u16string DecodeUtf8(std::string_view bytes);

// True when bytes are well-formed UTF-8 throughout: none of the sequences that DecodeUtf8
// replaces.
bool IsValidUtf8(std::string_view bytes);

// The unit count the system converter reports for a NUL-terminated string when asked with a
// length of -1: the UTF-16 units of the text up to its first zero byte, plus one for the
// terminator.
std::size_t Utf8UnitCountWithTerminator(const char* text);

// Appends one character (a code point up to U+10FFFF) as its one or two UTF-16 units.
void AppendCodePoint(std::u16string& out, char32_t cp);

// Appends one character (a code point up to U+10FFFF, not a surrogate) as its UTF-8 bytes.
void AppendUtf8CodePoint(std::string& out, char32_t cp);

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string EncodeUtf8(std::u16string_view units);

// File names are bytes: most are UTF-8, but any byte string is a valid name. Decoding keeps
// each byte of an ill-formed sequence as the unpaired surrogate U+DC80..U+DCFF, and encoding
// turns those back into the same bytes, so a name decoded and encoded again names the same file.
// Shown to the user (EncodeUtf8), such a byte reads as U+FFFD.
std::u16string DecodeFileName(std::string_view bytes);
std::string EncodeFileName(std::u16string_view units);

// UTF-16 units as little-endian bytes (2 per unit, no byte-order mark, no terminator), the
// form of the program's preview pages, snapshot, report and log files.
std::string EncodeUtf16Le(std::u16string_view units);
// The same bytes appended to out.
void AppendUtf16Le(std::string& out, std::u16string_view units);

// The single-byte ANSI code page (Windows-1252). Bytes the code page leaves undefined
// (81, 8D, 8F, 90, 9D) map to the control characters of the same value, so widening and then
// narrowing gives back every byte unchanged.
std::u16string DecodeCp1252(std::string_view bytes);
// Characters outside the code page become '?'.
std::string EncodeCp1252(std::u16string_view units);
