#include "archive/XmlNestingCheck.h"

#include <tinyxml.h>

#include <bit>
#include <cctype>
#include <cstdint>
#include <cstring>

#include "platform/LittleEndian.h"

namespace {

// True when text begins with the lower-case ASCII prefix in any case.
bool HasPrefixNoCase(std::string_view text, std::string_view lower) {
  if (text.size() < lower.size()) return false;
  for (std::size_t k = 0; k < lower.size(); ++k) {
    if (std::tolower(static_cast<unsigned char>(text[k])) != lower[k]) return false;
  }
  return true;
}

// Follows a text the way the XML library reads it, without building anything, and counts what
// the library would build: the depth of its elements, the attributes of each and its nodes. It
// must see every node the library will see, so it follows the library's own rules where they
// decide what is markup: which "<" starts which kind of node, where comments, CDATA sections and
// unknown nodes end, how a text or quoted value is read character by character (a UTF-8 lead byte
// takes the bytes it announces along, also a "<" or a quote; a numeric character reference runs
// to the next ";", whatever lies between), and which encoding the document is read in.
// Declarations, flat and rare, are read by the library itself. Where the library would stop
// reading, so does the probe. The text must be followed by a zero byte.
class LimitProbe {
 public:
  LimitProbe(std::string_view text, const XmlLimits& limits) : text_(text), limits_(limits) {}

  XmlCheckResult Run(TiXmlEncoding encoding) {
    // Without a given encoding the library takes UTF-8 from a byte-order mark, else from the
    // first declaration.
    utf8_ = encoding == TIXML_ENCODING_UTF8 ||
            (encoding == TIXML_ENCODING_UNKNOWN && text_.starts_with("\xEF\xBB\xBF"));
    bool encodingKnown = encoding != TIXML_ENCODING_UNKNOWN || utf8_;
    int depth = 0;
    std::size_t i = SkipWhiteSpace(0);
    std::size_t textStart = i;
    while (i < text_.size()) {
      const bool endTag = depth > 0 && StartsWith(i, "</");
      // The library stops at text outside the root; everything else but an end tag is a node
      // (a text of white space only is dropped after it was read).
      if (text_[i] != '<' && depth == 0) break;
      if (!endTag && !CountNode()) return XmlCheckResult::kTooManyNodes;
      if (text_[i] != '<') {
        i = SkipText(textStart, '<');
      } else if (endTag) {
        --depth;
        i = SkipPast(i + 2, ">");
      } else if (StartsWithNoCase(i, "<?xml")) {
        TiXmlDeclaration declaration;
        const char* end = declaration.Parse(text_.data() + i, nullptr,
                                            utf8_ ? TIXML_ENCODING_UTF8 : TIXML_ENCODING_UNKNOWN);
        if (end == nullptr) break;
        i = static_cast<std::size_t>(end - text_.data());
        if (depth == 0 && !encodingKnown) {
          utf8_ = NamesUtf8(declaration.Encoding());
          encodingKnown = true;
        }
      } else if (StartsWith(i, "<!--")) {
        i = SkipPast(i + 4, "-->");
      } else if (StartsWith(i, "<![CDATA[")) {
        i = SkipPast(i + 9, "]]>");
      } else if (IsNameStart(At(i + 1))) {
        // An element lies one level below the open ones, with or without content, and also
        // when the library fails on its start tag.
        if (depth + 1 > limits_.maxDepth) return XmlCheckResult::kTooDeep;
        bool opened = false;
        const XmlCheckResult tag = SkipStartTag(i + 1, i, opened);
        if (tag != XmlCheckResult::kWithinLimits) return tag;
        if (opened) ++depth;
      } else {
        i = SkipPast(i + 1, ">");  // a node the library keeps as unknown
      }
      if (i == kStop) break;
      textStart = i;
      i = SkipWhiteSpace(i);
    }
    return XmlCheckResult::kWithinLimits;
  }

 private:
  static constexpr std::size_t kStop = std::string_view::npos;

  char At(std::size_t i) const { return i < text_.size() ? text_[i] : '\0'; }
  static bool IsWhiteSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
  static bool IsNameStart(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 127 || std::isalpha(b) || c == '_';
  }
  static bool IsNameChar(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 127 || std::isalnum(b) || c == '_' || c == '-' || c == '.' || c == ':';
  }
  bool StartsWith(std::size_t i, std::string_view s) const {
    return i < text_.size() && text_.substr(i).starts_with(s);
  }
  bool StartsWithNoCase(std::size_t i, std::string_view lower) const {
    return i < text_.size() && HasPrefixNoCase(text_.substr(i), lower);
  }

  // The library's reading of a declaration's encoding: none, or one that begins with "UTF-8"
  // or "UTF8" in any case, is UTF-8.
  static bool NamesUtf8(std::string_view encoding) {
    return encoding.empty() || HasPrefixNoCase(encoding, "utf-8") ||
           HasPrefixNoCase(encoding, "utf8");
  }

  std::size_t SkipWhiteSpace(std::size_t i) const {
    while (i < text_.size()) {
      if (utf8_ && text_[i] == '\xEF' &&
          (StartsWith(i, "\xEF\xBB\xBF") || StartsWith(i, "\xEF\xBF\xBE") ||
           StartsWith(i, "\xEF\xBF\xBF"))) {
        i += 3;
      } else if (IsWhiteSpace(text_[i])) {
        ++i;
      } else {
        break;
      }
    }
    return i;
  }

  // Index behind the first marker at or after i, or kStop where there is none.
  std::size_t SkipPast(std::size_t i, std::string_view marker) const {
    const std::size_t at = i < text_.size() ? text_.find(marker, i) : kStop;
    return at == kStop ? kStop : at + marker.size();
  }

  // Counts one more node; false when that is more than the limit.
  bool CountNode() { return ++nodes_ <= limits_.maxNodes; }

  // Index of the end character that ends a text or quoted value read character by character
  // from i, or kStop where the library stops reading (the text ends first, or a character
  // reference is malformed). Only the end character and "&" matter, and only where a character
  // starts: in UTF-8 mode a lead byte takes the bytes it announces along, whatever they are.
  std::size_t SkipText(std::size_t i, char end) const {
    while (true) {
      // A lead byte near the end may have taken the stepping past the end of the text.
      const std::size_t at = FindEndOrAmpersand(i, end);
      if (at >= text_.size()) return kStop;
      if (utf8_) {
        // Step character by character from the nearest position before it that no lead byte
        // can reach past: one that starts a character wherever the stepping came from.
        std::size_t from = at;
        while (from > i && !StartsCharacter(i, from)) --from;
        while (from < at) from += Utf8Length(text_[from]);
        if (from != at) {  // a lead byte took it along
          i = from;
          continue;
        }
      }
      if (text_[at] == end) return at;
      i = SkipReference(at);
      if (i == kStop) return kStop;
    }
  }

  // Index of the first end character or "&" at or after i, else one at or past the end. Most texts
  // are long runs without either: eight bytes are tested at a time.
  std::size_t FindEndOrAmpersand(std::size_t i, char end) const {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    const std::uint64_t ends = kOnes * static_cast<unsigned char>(end);
    const std::uint64_t ampersands = kOnes * static_cast<unsigned char>('&');
    const auto hasZeroByte = [](std::uint64_t v) { return (v - kOnes) & ~v & kHighBits; };
    while (i + sizeof(std::uint64_t) <= text_.size()) {
      const std::uint64_t word = ReadU64(reinterpret_cast<const unsigned char*>(text_.data() + i));
      // The lowest flagged byte is always a true match (a borrow only runs upwards from one).
      const std::uint64_t found = hasZeroByte(word ^ ends) | hasZeroByte(word ^ ampersands);
      if (found != 0) return i + static_cast<std::size_t>(std::countr_zero(found) / 8);
      i += sizeof word;
    }
    while (i < text_.size() && text_[i] != end && text_[i] != '&') ++i;
    return i;
  }

  // True when no lead byte among the (up to three) bytes before at, from first on, reaches
  // past at.
  bool StartsCharacter(std::size_t first, std::size_t at) const {
    for (std::size_t back = 1; back < kUtf8MaxSequence && back <= at - first; ++back) {
      if (Utf8Length(text_[at - back]) > back) return false;
    }
    return true;
  }

  static std::size_t Utf8Length(char lead) {
    return static_cast<std::size_t>(TiXmlBase::utf8ByteTable[static_cast<unsigned char>(lead)]);
  }

  // A reference at the "&" at i. The library reads "&#x" and "&#" up to the next ";" and takes
  // the reference when the characters just before that ";", back to the nearest "x" (or "#"),
  // are hex (or decimal) digits, whatever lies further back. Named references and a lone "&"
  // are ASCII characters that hold no markup, read one by one here. Index behind the reference,
  // or kStop where the library fails.
  std::size_t SkipReference(std::size_t i) const {
    if (At(i + 1) != '#' || At(i + 2) == '\0') return i + 1;
    const bool hex = At(i + 2) == 'x';
    if (hex && At(i + 3) == '\0') return kStop;
    const std::size_t semicolon = text_.find(';', i + (hex ? 3 : 2));
    if (semicolon == kStop) return kStop;
    const char stop = hex ? 'x' : '#';
    for (std::size_t k = semicolon - 1; text_[k] != stop; --k) {
      const auto digit = static_cast<unsigned char>(text_[k]);
      if (!(hex ? std::isxdigit(digit) : std::isdigit(digit))) return kStop;
    }
    return semicolon + 1;
  }

  std::size_t SkipName(std::size_t i) const {
    while (i < text_.size() && IsNameChar(text_[i])) ++i;
    return i;
  }

  // An attribute at i: name, "=", and a quoted or bare value. Index behind it, or kStop where
  // the library stops reading.
  std::size_t SkipAttribute(std::size_t i) const {
    if (!IsNameStart(At(i))) return kStop;
    i = SkipWhiteSpace(SkipName(i));
    if (At(i) != '=') return kStop;
    i = SkipWhiteSpace(i + 1);
    const char quote = At(i);
    if (quote == '"' || quote == '\'') {
      i = SkipText(i + 1, quote);
      return i == kStop || i + 1 >= text_.size() ? kStop : i + 1;
    }
    while (i < text_.size() && !IsWhiteSpace(text_[i]) && text_[i] != '/' && text_[i] != '>') {
      if (text_[i] == '"' || text_[i] == '\'') return kStop;
      ++i;
    }
    return i < text_.size() ? i : kStop;
  }

  // A start tag whose name begins at i, with its attributes, each a node. next becomes the index
  // behind the tag, or kStop where the library stops reading; opened tells whether the element
  // has content.
  XmlCheckResult SkipStartTag(std::size_t i, std::size_t& next, bool& opened) {
    i = SkipName(i);
    next = kStop;
    int attributes = 0;
    while (i < text_.size()) {
      i = SkipWhiteSpace(i);
      if (At(i) == '/') {
        if (At(i + 1) == '>') next = i + 2;
        break;
      }
      if (At(i) == '>') {
        opened = true;
        next = i + 1;
        break;
      }
      i = SkipAttribute(i);
      if (i == kStop) break;
      if (++attributes > limits_.maxAttributes) return XmlCheckResult::kTooManyAttributes;
      if (!CountNode()) return XmlCheckResult::kTooManyNodes;
    }
    return XmlCheckResult::kWithinLimits;
  }

  std::string_view text_;
  const XmlLimits& limits_;
  bool utf8_ = false;
  std::size_t nodes_ = 0;
};

}  // namespace

XmlCheckResult CheckXmlLimits(std::string_view text, TiXmlEncoding encoding,
                              const XmlLimits& limits) {
  return LimitProbe(text, limits).Run(encoding);
}
