// Where a grid row's item lives in the archive: one small heap record per row, so that the
// preview can read the item again.
#pragma once

#include <cstdint>

// The kind of item a row shows (calendar events share the contact value).
enum class OlmItemKind : std::uint8_t { Contact = 0, ContactGroup = 1, Note = 2, Message = 3 };

struct OlmItemLocator {
  std::uint64_t entryIndex;      // index of the XML entry in the archive's entry index
  OlmItemKind itemKind;          // not read back: the preview decides by the entry's name
  std::uint32_t elementOrdinal;  // 1-based position among the root's child elements; 0 for a
                                 // message, whose entry holds the one message
};
