/*
 * Makes archive texts readable in the preview: notes prefer the stored plain UTF-8 text over the
 * HTML's text, and attachment names are rewritten one UTF-16 unit at a time.
 */
#include "engine/PreviewTexts.h"

#include "archive/OlmItemReader.h"
#include "platform/HtmlText.h"

namespace {

constexpr char16_t kReplacement = 0xFFFD;
constexpr char16_t kLastControl = 0x1F;

bool ReordersText(char16_t c) {
  return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

}  // namespace

WString ItemNotesText(COlmItemReader& reader, const OlmText& plain, const OlmText& html) {
  if (plain) return reader.Utf8ToCString(plain->c_str());
  if (html) return reader.Utf8ToCString(HtmlToText(*html).c_str());
  return WString();
}

WString AttachmentStripName(WString name) {
  // Replacing in place keeps the length: a tab (0x09) becomes one blank.
  for (char16_t& c : name) {
    if (ReordersText(c)) {
      c = kReplacement;
    } else if (c <= kLastControl) {
      c = u' ';
    }
  }
  return name;
}
