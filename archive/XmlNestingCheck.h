// The nesting check that runs before the XML library parses an untrusted entry.
#pragma once

#include <cstddef>
#include <string_view>

// The longest UTF-8 sequence the XML library reads as one character.
inline constexpr std::size_t kUtf8MaxSequence = 4;

// True when the elements of text, read the way the XML library reads it, nest at most
// 1000 deep. The text must be followed by a zero byte.
bool XmlNestingWithinLimit(std::string_view text);
