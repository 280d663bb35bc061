// Fuzz target: arbitrary bytes as an extracted XML entry. The entry is parsed, every item
// reader runs on the document and on each child of its root, every release follows, and the
// document is cleared: nothing may crash, leak or hang, whatever the markup.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "archive/OlmItemReader.h"

namespace {

// Reads the element as every item kind, releasing each record after its read.
void ReadAsEveryKind(COlmItemReader& reader, const TiXmlElement* element) {
  reader.m_messageRecord = {};
  reader.ReadNote(element);
  reader.FreeMessageRecord(&reader.m_messageRecord);
  reader.m_contactRecord = {};
  reader.ReadContact(element);
  reader.FreeContactRecord(&reader.m_contactRecord);
  reader.m_contactRecord = {};
  reader.ReadGroup(element);
  reader.FreeContactRecord(&reader.m_contactRecord);
  reader.m_calendarRecord = {};
  reader.ReadCalendarEvent(element);
  reader.FreeCalendarRecord(&reader.m_calendarRecord);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size >= static_cast<std::size_t>(std::numeric_limits<int>::max())) return 0;
  COlmItemReader reader;
  // The parse takes over a buffer of the entry's length plus one byte, as extraction makes it.
  char* buffer = AllocateEntryBuffer(size + 1);
  std::memcpy(buffer, data, size);
  reader.ParseXmlBuffer(buffer, static_cast<int>(size));
  // A failed parse may leave the nodes read before the error: the readers must cope with them.
  OlmMessageRecord* message = reader.ReadMessage();
  reader.Utf8ToCString(message->subject ? message->subject->c_str() : nullptr);
  reader.FreeMessageRecord(message);
  if (const TiXmlElement* root = reader.m_xmlDoc.FirstChildElement()) {
    for (const TiXmlElement* item = root->FirstChildElement(); item != nullptr;
         item = item->NextSiblingElement()) {
      ReadAsEveryKind(reader, item);
    }
  }
  reader.ClearDocument();
  return 0;
}
