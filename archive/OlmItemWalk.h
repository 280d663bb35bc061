// How a folder's items are read from the archive: which entries belong to a folder and what
// each holds, decided by the entry's name alone, and the walk that extracts and parses each of
// them and reads its items one after another through the item reader, handing every filled
// record to the caller. The folder listing, the benchmarks and the fuzz targets all read through
// here, so they measure and test the code the user runs.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "archive/OlmItemReader.h"
#include "archive/OlmRecords.h"
#include "archive/OlmZipEntry.h"
#include "platform/WString.h"

// What a folder listing makes of an entry that follows the folder's own entry.
enum class OlmEntryKind : std::uint8_t {
  Skipped,    // attachment data, or a folder of the address book or of notes: passed over
  FolderEnd,  // no XML: the entry of the next folder, before which the listing ends
  Contacts,   // the item entries: contacts, contact groups, notes and calendar events are
  Groups,     // the child elements of the document's root element
  Notes,
  Calendar,
  Message,  // the whole document is one message
};

// The kind of the entry named name (case-sensitive tests on the name, in the listing's order).
OlmEntryKind EntryKindOf(const WString& name);

inline bool IsItemEntry(OlmEntryKind kind) {
  return kind >= OlmEntryKind::Contacts;
}

// One item while its record is filled; the record is released after the visit.
struct OlmItem {
  OlmEntryKind kind = OlmEntryKind::Message;
  // 1-based position of the item's element among all child elements of the root, whatever
  // their names; 0 for a message, whose entry is the one message.
  std::uint32_t elementOrdinal = 0;
  const OlmMessageRecord* message = nullptr;  // a message or a note
  const OlmContactRecord* contact = nullptr;  // a contact or a contact group
  const OlmCalendarRecord* event = nullptr;   // a calendar event
};

// Asked where a running walk may end early (the user's Stop).
using OlmKeepGoing = std::function<bool()>;
using OlmItemVisitor = std::function<void(const OlmItem& item)>;

// The entry's content followed by one zero byte, as COlmArchive::ExtractEntry gives it; null
// when it cannot be had, also when the extraction fails by an exception. readFailure, as there:
// why a read call of the archive failed or came back short.
char* ExtractItemEntry(COlmArchive& archive, const OlmZipEntry& entry,
                       WString* readFailure = nullptr);

// The length a parse is given for an entry: the low 32 bits of its uncompressed size, taken as
// a signed number (an entry of 2 GB or more then gives a length the parse refuses).
int ParseLengthOf(const OlmZipEntry& entry);

// What became of one entry's buffer.
struct OlmEntryWalk {
  bool parsed = false;
  std::uint32_t elementsRead = 0;  // the last element ordinal handed out
};

// Parses buffer (length bytes and one spare byte; the parse releases it) into the reader's
// document and, when it parsed, reads the items of an entry of kind in document order: for each,
// the kind's record is cleared, read, handed to visit and released. keepGoing is asked before
// each element of contacts, groups, notes and calendar events, so a caller that wants one
// element (the preview) reads none after it; never inside a message entry. A document without a
// root element holds no item. The document is cleared at the end.
OlmEntryWalk WalkEntryItems(COlmItemReader& reader, char* buffer, int length, OlmEntryKind kind,
                            const OlmKeepGoing& keepGoing, const OlmItemVisitor& visit);

// A folder's entries, classified by their names once: from first on until the folder ends (an
// entry of kind FolderEnd, or the end of the index), or until a classification was stopped.
struct OlmFolderEntries {
  std::uint64_t first = 0;
  std::vector<OlmEntryKind> kinds;    // of the entries from first on
  std::vector<std::uint64_t> listed;  // the indexes of the item entries among them
};

// Classifies the folder's entries from first on; keepGoing is asked before each entry.
OlmFolderEntries ListFolderEntries(const std::vector<OlmZipEntry>& entries, std::uint64_t first,
                                   const OlmKeepGoing& keepGoing);

// What a folder walk tells its caller, in entry order, on the walking thread.
class OlmFolderListener {
 public:
  virtual ~OlmFolderListener() = default;
  // Asked before each entry and before each element of contacts, groups and notes; never inside
  // a calendar entry, whose events are all listed once it is begun.
  virtual bool KeepGoing() = 0;
  // An entry of the folder, before it is extracted.
  virtual void EntryListed(std::uint64_t index) = 0;
  // One item of the entry at index, while its record is filled.
  virtual void ItemRead(std::uint64_t index, const OlmItem& item) = 0;
  // An entry that extracted and parsed, after its items.
  virtual void EntryRead(std::uint64_t index, OlmEntryKind kind, std::uint32_t elementsRead) = 0;
  // An entry that could not be read because a read of the archive failed or came back short (a
  // disk or share that fails, a file cut since its scan; not a damaged entry), after EntryListed;
  // reason says why.
  virtual void EntryUnreadable(std::uint64_t /*index*/, const WString& /*reason*/) {}
};

// Reads the folder's entries: skipped entries are passed over, every listed entry is extracted,
// parsed and its items read; an entry that fails to extract or parse is passed over after
// EntryListed, and reported to EntryUnreadable too when a read failed. Ends after the
// folder's last entry, or where the listener stops it, and returns the index at which it ended. The
// entries are extracted and parsed ahead on other threads (OlmEntryPrefetcher); the items are read
// and reported on the calling thread, in order.
std::uint64_t WalkFolder(COlmItemReader& reader, const OlmFolderEntries& folder,
                         OlmFolderListener& listener);
// The same for the folder whose entries start at first (the entry after the folder's own).
std::uint64_t WalkFolder(COlmItemReader& reader, std::uint64_t first, OlmFolderListener& listener);
