// The check that runs before the XML library parses an untrusted entry: the library parses and
// deletes elements recursively, looks attributes up one by one and walks up every parent for
// each node it makes, so an entry's depth, attributes per element and node count must be bounded
// before it is parsed. The check reads the text exactly as the library will, so what it counts is
// what the library would build.
#pragma once

#include <tinyxml.h>

#include <cstddef>
#include <string_view>

// The longest UTF-8 sequence the XML library reads as one character.
inline constexpr std::size_t kUtf8MaxSequence = 4;

// An element deeper than this is refused (the root is level 1; an empty element is a level too):
// a hostile entry could otherwise exhaust a worker's stack, and every node the library makes walks
// up all its parents. Real archives nest fewer than ten levels.
inline constexpr int kMaxXmlDepth = 100;
// More attributes on one element are refused: the library's lookup of each new attribute among
// those before it makes an element's parse quadratic. Real elements carry a few.
inline constexpr int kMaxXmlAttributes = 100;
// More nodes (elements, attributes, texts, comments and the rest) in one entry are refused. The
// library takes 224 bytes for an empty element, its largest node (an attribute or a text adds
// 128, a comment 112); names, texts and values add at most about three times the entry's own
// bytes. 3,000,000 nodes are 641 MiB, which keeps the parse of an entry of the largest size read
// as XML (128 MiB) under 1 GiB with its buffer and strings: the worst entries at these limits
// peak at about 880 MiB (olm-bench xml-memory). A contact or calendar event takes about 60
// nodes, so one entry holds up to about 50,000 of them; a 5,000-contact entry of 8 MB has fewer
// than 300,000 nodes.
inline constexpr std::size_t kMaxXmlNodes = 3'000'000;

struct XmlLimits {
  int maxDepth = kMaxXmlDepth;
  int maxAttributes = kMaxXmlAttributes;
  std::size_t maxNodes = kMaxXmlNodes;
};

enum class XmlCheckResult { kWithinLimits, kTooDeep, kTooManyAttributes, kTooManyNodes };

// Reads text as TiXmlDocument::Parse reads it when given encoding, up to where the library
// would stop, and tells which limit, if any, the document it would build breaks. The text must
// be followed by a zero byte and contain none.
XmlCheckResult CheckXmlLimits(std::string_view text, TiXmlEncoding encoding,
                              const XmlLimits& limits = {});
