#include "archive/OlmItemReader.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <string_view>

#include "platform/SafeFileWriter.h"
#include "platform/TextCodec.h"

namespace {

// Deeper element nesting than this is refused before parsing: the XML library parses and
// deletes elements recursively, and a hostile entry could otherwise exhaust a worker's stack.
// Real archives nest fewer than ten levels.
constexpr int kMaxElementDepth = 1000;

// Normalises CR LF and lone CR to LF in place up to the first zero byte; returns the new length.
std::size_t NormaliseLineEnds(char* text) {
  const std::size_t length = std::strlen(text);
  // Most entries hold no CR at all: then nothing moves.
  char* in = static_cast<char*>(std::memchr(text, '\r', length));
  if (in == nullptr) return length;
  char* out = in;
  while (*in != '\0') {
    if (*in == '\r') {
      *out++ = '\n';
      ++in;
      if (*in == '\n') ++in;
    } else {
      *out++ = *in++;
    }
  }
  *out = '\0';
  return static_cast<std::size_t>(out - text);
}

// The longest UTF-8 sequence the XML library reads as one character.
constexpr std::size_t kUtf8MaxSequence = 4;

// In UTF-8 mode the XML library reads a character as many bytes as its lead byte announces, even
// across the terminating zero, and then reads on behind it. Cuts the text before a sequence that
// its end leaves incomplete (which no well-formed entry has), so the library stops at the zero.
std::size_t CutIncompleteUtf8Ending(char* text, std::size_t length) {
  std::size_t back = std::min(length, kUtf8MaxSequence - 1);
  while (back > 0) {
    const auto lead = static_cast<unsigned char>(text[length - back]);
    if (static_cast<std::size_t>(TiXmlBase::utf8ByteTable[lead]) > back) {
      length -= back;
      text[length] = '\0';
      back = std::min(length, kUtf8MaxSequence - 1);
    } else {
      --back;
    }
  }
  return length;
}

// True when text begins with the lower-case ASCII prefix in any case.
bool HasPrefixNoCase(std::string_view text, std::string_view lower) {
  if (text.size() < lower.size()) return false;
  for (std::size_t k = 0; k < lower.size(); ++k) {
    if (std::tolower(static_cast<unsigned char>(text[k])) != lower[k]) return false;
  }
  return true;
}

// Follows a text the way the XML library reads it, without building anything, and tells whether
// its elements nest at most kMaxElementDepth deep. It must see every element the library will
// see, so it follows the library's own rules where they decide what is markup: which "<" starts
// which kind of node, where comments, CDATA sections and unknown nodes end, that a UTF-8 lead
// byte takes the bytes it announces along (also a "<" or a quote), and which encoding the
// document is read in: UTF-8 after a byte-order mark, else as the first declaration names it.
// Declarations, flat and rare, are read by the library itself. The text must be followed by a
// zero byte.
class NestingProbe {
 public:
  explicit NestingProbe(std::string_view text) : text_(text) {}

  bool WithinLimit() {
    utf8_ = text_.starts_with("\xEF\xBB\xBF");
    bool encodingKnown = utf8_;
    int depth = 0;
    std::size_t i = SkipWhiteSpace(0);
    std::size_t textStart = i;
    while (i < text_.size()) {
      if (text_[i] != '<') {
        if (depth == 0) return true;  // the library stops at text outside the root
        i = SkipText(textStart, '<');
      } else if (depth > 0 && StartsWith(i, "</")) {
        --depth;
        i = SkipPast(i + 2, ">");
      } else if (StartsWithNoCase(i, "<?xml")) {
        TiXmlDeclaration declaration;
        const char* end = declaration.Parse(text_.data() + i, nullptr,
                                            utf8_ ? TIXML_ENCODING_UTF8 : TIXML_ENCODING_UNKNOWN);
        if (end == nullptr) return true;  // the library stops reading here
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
        bool opened = false;
        i = SkipStartTag(i + 1, opened);
        if (opened && ++depth > kMaxElementDepth) return false;
      } else {
        i = SkipPast(i + 1, ">");  // a node the library keeps as unknown
      }
      textStart = i;
      i = SkipWhiteSpace(i);
    }
    return true;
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

  // Index behind the first marker at or after i, or the end of the text.
  std::size_t SkipPast(std::size_t i, std::string_view marker) const {
    const std::size_t at = i < text_.size() ? text_.find(marker, i) : kStop;
    return at == kStop ? text_.size() : at + marker.size();
  }

  // Index of the end character that ends a text read character by character from i, or the end
  // of the text. Entities are made of ASCII bytes and end where their bytes end.
  std::size_t SkipText(std::size_t i, char end) const {
    while (true) {
      const std::size_t at = text_.find(end, i);
      if (at == kStop) return text_.size();
      if (!utf8_) return at;
      // Step character by character from the nearest position before it that no lead byte
      // can reach past: one that starts a character wherever the stepping came from.
      std::size_t from = at;
      while (from > i && !StartsCharacter(i, from)) --from;
      while (from < at) from += Utf8Length(text_[from]);
      if (from == at) return at;
      i = from;  // a lead byte took the end character along
    }
  }

  static std::size_t Utf8Length(char lead) {
    return static_cast<std::size_t>(TiXmlBase::utf8ByteTable[static_cast<unsigned char>(lead)]);
  }

  // True when no lead byte among the (up to three) bytes before at, from first on, reaches
  // past at.
  bool StartsCharacter(std::size_t first, std::size_t at) const {
    for (std::size_t back = 1; back < kUtf8MaxSequence && back <= at - first; ++back) {
      if (Utf8Length(text_[at - back]) > back) return false;
    }
    return true;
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
      return i < text_.size() ? i + 1 : kStop;
    }
    while (i < text_.size() && !IsWhiteSpace(text_[i]) && text_[i] != '/' && text_[i] != '>') {
      if (text_[i] == '"' || text_[i] == '\'') return kStop;
      ++i;
    }
    return i < text_.size() ? i : kStop;
  }

  // A start tag whose name begins at i. Index behind it, or the end of the text where the
  // library stops reading; opened tells whether the element has content.
  std::size_t SkipStartTag(std::size_t i, bool& opened) const {
    i = SkipName(i);
    while (i < text_.size()) {
      i = SkipWhiteSpace(i);
      if (At(i) == '/') return At(i + 1) == '>' ? i + 2 : text_.size();
      if (At(i) == '>') {
        opened = true;
        return i + 1;
      }
      i = SkipAttribute(i);
      if (i == kStop) return text_.size();
    }
    return text_.size();
  }

  std::string_view text_;
  bool utf8_ = false;
};

}  // namespace

bool LoadXmlFromMemory(TiXmlDocument& doc, char* buffer, int length) {
  const std::unique_ptr<char, decltype(&FreeExtractedBuffer)> owned(buffer, &FreeExtractedBuffer);
  if (buffer == nullptr || length < 0) return false;
  buffer[length] = '\0';
  const std::size_t kept = CutIncompleteUtf8Ending(buffer, NormaliseLineEnds(buffer));
  if (!NestingProbe(std::string_view(buffer, kept)).WithinLimit()) return false;
  doc.Parse(buffer, nullptr, TIXML_DEFAULT_ENCODING);
  return !doc.Error();
}

COlmItemReader::COlmItemReader() {
  // Every element of an archive carries xml:space="preserve": line breaks and runs of blanks
  // in notes and descriptions are content.
  TiXmlBase::SetCondenseWhiteSpace(false);
  // Row and column tracking only serves error locations, which nothing reads; it costs about a
  // seventh of the parse.
  m_xmlDoc.SetTabSize(0);
}

int COlmItemReader::SetScanState(int state) {
  m_nScanState = state;
  return state;
}

// Every parse starts from an empty document, and a failed one leaves none behind: the library
// appends to what the document holds, so the next entry would otherwise be read against the
// nodes of an earlier one.
BOOL COlmItemReader::ParseXmlBuffer(char* buffer, int length) {
  try {
    m_xmlDoc.Clear();
    if (LoadXmlFromMemory(m_xmlDoc, buffer, length)) return TRUE;
  } catch (...) {
  }
  ClearDocument();
  return FALSE;
}

BOOL COlmItemReader::ClearDocument() {
  try {
    m_xmlDoc.Clear();
    return TRUE;
  } catch (...) {
    return FALSE;
  }
}

FILETIME* COlmItemReader::OlmDateToFileTime(FILETIME* out, WString text) {
  const int t = text.Find(u'T');
  if (t >= 0) {
    const WString joined = text.Left(t) + u" " + text.Mid(t + 1);
    if (const auto parsed = ParseDateTime(joined)) {
      if (SystemTimeToFileTime(*parsed, *out)) return out;
    }
  }
  SystemTimeToFileTime(GetCurrentLocalTime(), *out);
  return out;
}

WString COlmItemReader::Utf8ToCString(const char* text) {
  if (text == nullptr) return WString();
  try {
    const std::size_t bytes = std::strlen(text);
    if (bytes < Utf8UnitCountWithTerminator(text)) {
      return WString(DecodeCp1252(std::string_view(text, bytes)));
    }
    return WString(DecodeUtf8(std::string_view(text, bytes)));
  } catch (...) {
    return WString();
  }
}

BOOL COlmItemReader::WriteHtmlBodyFile(WString path, OlmMessageRecord* record) {
  try {
    const bool hasBody = record != nullptr && record->htmlBody;
    const WString body = hasBody ? Utf8ToCString(record->htmlBody->c_str()) : WString();
    return WriteUtf16LeFile(path, body, true) ? TRUE : FALSE;
  } catch (...) {
    return FALSE;
  }
}
