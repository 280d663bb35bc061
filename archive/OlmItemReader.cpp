#include "archive/OlmItemReader.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

#include "archive/XmlNestingCheck.h"
#include "platform/File.h"
#include "platform/SafeFileWriter.h"
#include "platform/TextCodec.h"

namespace {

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

}  // namespace

bool LoadXmlFromMemory(TiXmlDocument& doc, char* buffer, int length) {
  const std::unique_ptr<char, decltype(&FreeExtractedBuffer)> owned(buffer, &FreeExtractedBuffer);
  if (buffer == nullptr || length < 0) return false;
  buffer[length] = '\0';
  const std::size_t kept = CutIncompleteUtf8Ending(buffer, NormaliseLineEnds(buffer));
  const std::string_view text(buffer, kept);
  // The record texts are UTF-8, and only the library's UTF-8 mode writes character references
  // as UTF-8: an entry that is UTF-8 throughout is read in that mode whatever it declares. Any
  // other entry is read as it declares itself, so it still parses.
  const TiXmlEncoding encoding = IsValidUtf8(text) ? TIXML_ENCODING_UTF8 : TIXML_DEFAULT_ENCODING;
  if (CheckXmlLimits(text, encoding) != XmlCheckResult::kWithinLimits) return false;
  doc.Parse(buffer, nullptr, encoding);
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
  const WString date = t >= 0 ? text.Left(t) : text;
  const WString time = t >= 0 ? text.Mid(t + 1) : WString();
  // A day without a time is its first moment in local time, so it shows as that day in every
  // zone: the wall-clock midnight taken as UTC would show as the day before west of UTC.
  if (time.Trimmed().IsEmpty()) {
    const auto day = ParseDate(date);
    return day && LocalSystemTimeToFileTime(*day, *out) ? out : nullptr;
  }
  const auto parsed = ParseDateTime(date + u" " + time);
  return parsed && SystemTimeToFileTime(*parsed, *out) ? out : nullptr;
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

BOOL COlmItemReader::WriteHtmlBodyFile(WString path, OlmMessageRecord* record, FileError* failure) {
  try {
    const bool hasBody = record != nullptr && record->htmlBody;
    const WString body = hasBody ? Utf8ToCString(record->htmlBody->c_str()) : WString();
    return WriteUtf16LeFile(path, body, true, failure) ? TRUE : FALSE;
  } catch (...) {
    if (failure != nullptr) *failure = FileError::kGeneric;
    return FALSE;
  }
}
