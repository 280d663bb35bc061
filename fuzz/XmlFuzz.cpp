// Fuzz target: arbitrary bytes as an extracted XML entry. The entry is walked as every kind of
// item entry, the way a folder listing reads it: parse, clear, read and release each item, clear
// the document. Nothing may crash, leak or hang, whatever the markup.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "archive/OlmItemWalk.h"

namespace {

constexpr OlmEntryKind kItemKinds[] = {OlmEntryKind::Contacts, OlmEntryKind::Groups,
                                       OlmEntryKind::Notes, OlmEntryKind::Calendar,
                                       OlmEntryKind::Message};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size >= static_cast<std::size_t>(std::numeric_limits<int>::max())) return 0;
  COlmItemReader reader;
  for (OlmEntryKind kind : kItemKinds) {
    // The parse takes over a buffer of the entry's length plus one byte, as extraction makes it.
    char* buffer = AllocateEntryBuffer(size + 1);
    std::memcpy(buffer, data, size);
    WalkEntryItems(
        reader, buffer, static_cast<int>(size), kind, [] { return true; },
        [&](const OlmItem& item) {
          if (item.message != nullptr && item.message->subject) {
            reader.Utf8ToCString(item.message->subject->c_str());
          }
        });
  }
  return 0;
}
