/*
 * Classifies archive entries by name, lists a folder's entries up to the next folder, and reads
 * each item entry's document element by element. Contacts, groups, notes and events fill the
 * reader's shared records, each reset, read, handed to the visitor and released in turn, so a
 * visitor may not keep a record pointer past its call. WalkEntryItems parses into the reader's own
 * document and clears it afterwards. WalkFolder takes documents parsed ahead by the prefetcher and
 * hands each back with Release once its items are read.
 */
#include "archive/OlmItemWalk.h"

#include <memory>

#include "archive/OlmEntryPrefetcher.h"

namespace {

constexpr char16_t kAttachmentsMarker[] = u"com.microsoft.__Attachments";
constexpr char16_t kAddressBookMarker[] = u"Address Book";
constexpr char16_t kNotesMarker[] = u"Notes";
constexpr char16_t kXmlMarker[] = u".xml";

// The position tests of an item entry's name, in the order they are made. A name that begins
// with a file name other than "Notes.xml" (position 0) is read as a message.
struct KindByName {
  const char16_t* fileName;
  int minPosition;
  OlmEntryKind kind;
};
// The order matters. Find gives -1 when absent, so a minimum of 1 rejects a name that starts with
// that file name: "Contacts.xml" alone has position 0, fails the first test and ends as a message.
// The "Notes.xml" test, with minimum 0, matches it anywhere in the name.
constexpr KindByName kKindsByName[] = {
    {u"Contacts.xml", 1, OlmEntryKind::Contacts},
    {u"Groups.xml", 1, OlmEntryKind::Groups},
    {u"Notes.xml", 0, OlmEntryKind::Notes},
    {u"Calendar.xml", 1, OlmEntryKind::Calendar},
};

bool Contains(const WString& name, const char16_t* text) {
  return name.Find(text) >= 0;
}

// Calls readOne(element, ordinal) for each child element of root in document order, numbering
// them from 1; with testKeepGoing, keepGoing is asked before each. Returns the last ordinal.
template <typename ReadOne>
std::uint32_t ForEachElement(const TiXmlElement* root, bool testKeepGoing,
                             const OlmKeepGoing& keepGoing, ReadOne readOne) {
  std::uint32_t ordinal = 0;
  for (const TiXmlElement* element = root->FirstChildElement(); element != nullptr;
       element = element->NextSiblingElement()) {
    // keepGoing is asked before an element is read, so a stop after the first element leaves the
    // ordinal at 1.
    if (testKeepGoing && !keepGoing()) break;
    // Every child element counts, whatever its name, so ordinals match positions among the root's
    // children.
    readOne(element, ++ordinal);
  }
  return ordinal;
}

// Reads the items of a parsed document through the reader; returns the last ordinal. keepGoing
// is asked before each element of contacts, groups and notes, and of calendar events too when
// calendarStops.
std::uint32_t ReadItems(COlmItemReader& reader, const TiXmlDocument& document, OlmEntryKind kind,
                        bool calendarStops, const OlmKeepGoing& keepGoing,
                        const OlmItemVisitor& visit) {
  const TiXmlElement* root = document.FirstChildElement();
  // Without a root element, visit is never called and the entry reports 0 elements.
  if (root == nullptr) return 0;
  OlmItem item;
  item.kind = kind;
  switch (kind) {
    case OlmEntryKind::Contacts:
    case OlmEntryKind::Groups:
      return ForEachElement(root, true, keepGoing, [&](const TiXmlElement* element, auto ordinal) {
        // Contacts and groups share m_contactRecord; it is reset before each read, as the reader's
        // contract asks.
        reader.m_contactRecord = {};
        if (kind == OlmEntryKind::Contacts) {
          reader.ReadContact(element);
        } else {
          reader.ReadGroup(element);
        }
        item.elementOrdinal = ordinal;
        item.contact = &reader.m_contactRecord;
        visit(item);
        reader.FreeContactRecord(&reader.m_contactRecord);
      });
    case OlmEntryKind::Notes:
      return ForEachElement(root, true, keepGoing, [&](const TiXmlElement* element, auto ordinal) {
        reader.m_messageRecord = {};
        reader.ReadNote(element);
        item.elementOrdinal = ordinal;
        item.message = &reader.m_messageRecord;
        visit(item);
        reader.FreeMessageRecord(&reader.m_messageRecord);
      });
    case OlmEntryKind::Calendar:
      return ForEachElement(root, calendarStops, keepGoing,
                            [&](const TiXmlElement* element, auto ordinal) {
                              reader.m_calendarRecord = {};
                              reader.ReadCalendarEvent(element);
                              item.elementOrdinal = ordinal;
                              item.event = &reader.m_calendarRecord;
                              visit(item);
                              reader.FreeCalendarRecord(&reader.m_calendarRecord);
                            });
    // Any other kind is read as one message: ReadMessage clears the record itself, and
    // elementOrdinal stays 0.
    default: {
      OlmMessageRecord* message = reader.ReadMessage(document);
      item.message = message;
      visit(item);
      reader.FreeMessageRecord(message);
      return 0;
    }
  }
}

}  // namespace

OlmEntryKind EntryKindOf(const WString& name) {
  // Tested first, so even an ".xml" name inside attachment data is skipped.
  if (Contains(name, kAttachmentsMarker)) return OlmEntryKind::Skipped;
  const bool xml = Contains(name, kXmlMarker);
  if (!xml && (Contains(name, kAddressBookMarker) || Contains(name, kNotesMarker))) {
    return OlmEntryKind::Skipped;
  }
  // A name without ".xml" and without either folder marker is the next folder's entry.
  if (!xml) return OlmEntryKind::FolderEnd;
  for (const KindByName& test : kKindsByName) {
    if (name.Find(test.fileName) >= test.minPosition) return test.kind;
  }
  return OlmEntryKind::Message;
}

char* ExtractItemEntry(COlmArchive& archive, const OlmZipEntry& entry, WString* readFailure) {
  try {
    return archive.ExtractEntry(entry, WString(), readFailure);
  } catch (...) {
    return nullptr;
  }
}

int ParseLengthOf(const OlmZipEntry& entry) {
  // Only the low 32 bits survive: a size of 0x100000005 gives 5, and 0x80000000 gives a negative
  // length that LoadXmlFromMemory refuses.
  return static_cast<int>(static_cast<std::uint32_t>(entry.uncompressedSize));
}

OlmEntryWalk WalkEntryItems(COlmItemReader& reader, char* buffer, int length, OlmEntryKind kind,
                            const OlmKeepGoing& keepGoing, const OlmItemVisitor& visit) {
  OlmEntryWalk walk;
  walk.parsed = reader.ParseXmlBuffer(buffer, length) == TRUE;
  if (!walk.parsed) return walk;
  // calendarStops is true here, so a preview can stop between calendar events.
  walk.elementsRead = ReadItems(reader, reader.m_xmlDoc, kind, true, keepGoing, visit);
  reader.ClearDocument();
  return walk;
}

OlmFolderEntries ListFolderEntries(const std::vector<OlmZipEntry>& entries, std::uint64_t first,
                                   const OlmKeepGoing& keepGoing) {
  OlmFolderEntries folder;
  folder.first = first;
  // A stop cuts the list short; the kinds collected so far are still returned.
  for (std::uint64_t i = first; i < entries.size() && keepGoing(); ++i) {
    const OlmEntryKind kind = EntryKindOf(entries[i].name);
    if (kind == OlmEntryKind::FolderEnd) break;
    folder.kinds.push_back(kind);
    if (IsItemEntry(kind)) folder.listed.push_back(i);
  }
  return folder;
}

std::uint64_t WalkFolder(COlmItemReader& reader, std::uint64_t first, OlmFolderListener& listener) {
  // keepGoing always answers true, so the whole folder is classified before the walk starts.
  return WalkFolder(
      reader, ListFolderEntries(reader.m_archive.m_entries, first, [] { return true; }), listener);
}

std::uint64_t WalkFolder(COlmItemReader& reader, const OlmFolderEntries& folder,
                         OlmFolderListener& listener) {
  OlmEntryPrefetcher prefetcher(reader.m_archive, folder.listed);
  const OlmKeepGoing keepGoing = [&] { return listener.KeepGoing(); };
  const std::uint64_t first = folder.first;
  std::uint64_t i = first;
  // The listener is asked before every entry, skipped ones included; on a stop, i is the index of
  // the first entry not walked.
  for (; i < first + folder.kinds.size() && listener.KeepGoing(); ++i) {
    const OlmEntryKind kind = folder.kinds[i - first];
    if (!IsItemEntry(kind)) continue;
    listener.EntryListed(i);
    WString readFailure;
    // TakeNext runs once for each item entry, in the order of folder.listed that the prefetcher
    // was built with; skipped entries never reach it.
    std::unique_ptr<TiXmlDocument> document = prefetcher.TakeNext(&readFailure);
    if (document == nullptr) {
      // A null document with no reason means extraction or parsing failed without a failed read;
      // the listener has seen only EntryListed.
      if (!readFailure.IsEmpty()) listener.EntryUnreadable(i, readFailure);
      continue;
    }
    const std::uint32_t elementsRead =
        ReadItems(reader, *document, kind, false, keepGoing,
                  [&](const OlmItem& item) { listener.ItemRead(i, item); });
    prefetcher.Release(std::move(document));
    listener.EntryRead(i, kind, elementsRead);
  }
  return i;
}
