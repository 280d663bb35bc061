#include "archive/OlmItemReader.h"

#include <cstring>
#include <memory>
#include <string_view>

#include "platform/File.h"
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

// Index of the first occurrence of marker at or after from, or length.
std::size_t SkipPast(const char* text, std::size_t length, std::size_t from,
                     std::string_view marker) {
  const std::string_view rest(text + from, length - from);
  const std::size_t at = rest.find(marker);
  return at == std::string_view::npos ? length : from + at + marker.size();
}

// Walks the markup the way the XML library will (comments, CDATA, declarations and quoted
// attribute values skipped) and tells whether elements nest at most kMaxElementDepth deep.
bool NestingWithinLimit(const char* text, std::size_t length) {
  const std::string_view all(text, length);
  int depth = 0;
  std::size_t i = 0;
  while ((i = all.find('<', i)) != std::string_view::npos) {
    const std::string_view at = all.substr(i);
    if (at.starts_with("<!--")) {
      i = SkipPast(text, length, i + 4, "-->");
    } else if (at.starts_with("<![CDATA[")) {
      i = SkipPast(text, length, i + 9, "]]>");
    } else if (at.starts_with("<?")) {
      i = SkipPast(text, length, i + 2, "?>");
    } else if (at.starts_with("<!")) {
      i = SkipPast(text, length, i + 2, ">");
    } else if (at.starts_with("</")) {
      --depth;
      i = SkipPast(text, length, i + 2, ">");
    } else {
      if (++depth > kMaxElementDepth) return false;
      char quote = 0;
      char previous = 0;
      for (++i; i < length; ++i) {
        const char c = text[i];
        if (quote != 0) {
          if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
          quote = c;
        } else if (c == '>') {
          if (previous == '/') --depth;
          ++i;
          break;
        }
        previous = c;
      }
    }
  }
  return true;
}

}  // namespace

bool LoadXmlFromMemory(TiXmlDocument& doc, char* buffer, int length) {
  std::unique_ptr<char[]> owned(buffer);
  if (buffer == nullptr || length < 0) return false;
  buffer[length] = '\0';
  const std::size_t kept = NormaliseLineEnds(buffer);
  if (!NestingWithinLimit(buffer, kept)) return false;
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

BOOL COlmItemReader::ParseXmlBuffer(char* buffer, int length) {
  try {
    return LoadXmlFromMemory(m_xmlDoc, buffer, length) ? TRUE : FALSE;
  } catch (...) {
    return FALSE;
  }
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
    File file;
    if (!file.CreateReadWrite(path)) return FALSE;
    static constexpr unsigned char kByteOrderMark[] = {0xFF, 0xFE};
    file.Write(kByteOrderMark, sizeof kByteOrderMark);
    if (record == nullptr || !record->htmlBody) return TRUE;
    const WString body = Utf8ToCString(record->htmlBody->c_str());
    std::string le;
    le.reserve(body.size() * 2);
    for (char16_t unit : body) {
      le.push_back(static_cast<char>(unit & 0xFF));
      le.push_back(static_cast<char>(unit >> 8));
    }
    file.Write(le.data(), le.size());
    file.Close();
    return TRUE;
  } catch (...) {
    return FALSE;
  }
}
