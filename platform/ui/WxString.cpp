/*
 * Converts between WString and wxString in both directions by way of UTF-8 bytes.
 */
#include "platform/ui/WxString.h"

wxString ToWx(const WString& s) {
  return wxString::FromUTF8(s.ToUtf8());
}

WString FromWx(const wxString& s) {
  const wxScopedCharBuffer utf8 = s.utf8_str();
  return WString::FromUtf8(std::string_view(utf8.data(), utf8.length()));
}
