// The flat item records the item readers fill. Texts are the XML's UTF-8 bytes; an absent
// element leaves its field null (std::nullopt), which differs from an empty text.
#pragma once

#include <optional>
#include <string>

struct OlmAttachment {};
struct OlmGroupMember {};

struct OlmMessageRecord {
  std::optional<std::string> htmlBody;
};

struct OlmContactRecord {};
struct OlmCalendarRecord {};
