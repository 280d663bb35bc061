// The folder walk: which entries a folder lists and as what, the items of an entry's buffer
// with their ordinals, where a Stop is looked for, and a folder with entries that fail, damaged
// or on a disk that fails.
#include "archive/OlmItemWalk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "ArchiveTestSupport.h"
#include "ReaderTestSupport.h"
#include "support/ReadGate.h"
#include "tools/fixture/ZipWriter.h"

namespace {

// One visited item in a comparable form: kind, ordinal and the record's name-like text.
struct SeenItem {
  OlmEntryKind kind;
  std::uint32_t ordinal;
  std::string text;
  bool operator==(const SeenItem&) const = default;
};

std::ostream& operator<<(std::ostream& out, const SeenItem& item) {
  return out << static_cast<int>(item.kind) << "#" << item.ordinal << " " << item.text;
}

std::string TextOf(const OlmItem& item) {
  if (item.contact != nullptr) {
    return item.contact->displayName.value_or(item.contact->firstName.value_or("-"));
  }
  if (item.event != nullptr) return item.event->summary.value_or("-");
  return item.message->subject.value_or("-");
}

char* BufferOf(const std::string& xml) {
  char* buffer = AllocateEntryBuffer(xml.size() + 1);
  std::memcpy(buffer, xml.data(), xml.size());
  return buffer;
}

std::string Root(const std::string& name, const std::string& children) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + name + ">" + children + "</" + name +
         ">";
}

TEST(EntryKind, FollowsTheListingsOrderOfNameTests) {
  const struct {
    const char16_t* name;
    OlmEntryKind kind;
  } cases[] = {
      // Attachment data is passed over, XML or not.
      {u"Local/Calendar/com.microsoft.__Attachments/", OlmEntryKind::Skipped},
      {u"Local/com.microsoft.__Messages/Inbox/com.microsoft.__Attachments/a.xml",
       OlmEntryKind::Skipped},
      // Folders of the address book and of notes do not end a folder.
      {u"Local/Address Book/", OlmEntryKind::Skipped},
      {u"Local/Notes/", OlmEntryKind::Skipped},
      {u"Accounts/a@b.c/My Notes/", OlmEntryKind::Skipped},
      // Any other entry without ".xml" (case-sensitive) is the next folder.
      {u"Accounts/", OlmEntryKind::FolderEnd},
      {u"Local/com.microsoft.__Messages/Inbox/", OlmEntryKind::FolderEnd},
      {u"Local/Inbox/message_00000.XML", OlmEntryKind::FolderEnd},
      // Item files by the position of their names.
      {u"Local/Address Book/Contacts.xml", OlmEntryKind::Contacts},
      {u"Local/Address Book/Groups.xml", OlmEntryKind::Groups},
      {u"Local/Notes/Notes.xml", OlmEntryKind::Notes},
      {u"Local/Calendar/Calendar.xml", OlmEntryKind::Calendar},
      {u"Local/Groups.xml/Contacts.xml", OlmEntryKind::Contacts},
      {u"Contacts.xml", OlmEntryKind::Message},
      {u"Groups.xml", OlmEntryKind::Message},
      {u"Calendar.xml", OlmEntryKind::Message},
      {u"Notes.xml", OlmEntryKind::Notes},
      {u"Local/Address Book/contacts.xml", OlmEntryKind::Message},
      {u"Local/Tasks/Tasks.xml", OlmEntryKind::Message},
      {u"Categories.xml", OlmEntryKind::Message},
      {u"Accounts/jörg@example.de/com.microsoft.__Messages/受信トレイ/message_00002.xml",
       OlmEntryKind::Message},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EntryKindOf(WString(c.name)), c.kind) << WString(c.name).ToUtf8();
  }
}

TEST(EntryWalk, ReadsEveryChildOfTheRootWithItsOrdinalAndAMessageAsOne) {
  const std::string contact = Element("contact", Element("OPFContactCopyFirstName", "Zoë"));
  const std::string group = Element("group", Element("OPFGroupCopyDisplayName", "Team"));
  const std::string note = Element("note", Element("OPFNoteCopyTitle", "Idea"));
  const std::string event = Element("appointment", Element("OPFCalendarEventCopySummary", "Meet"));
  const struct {
    OlmEntryKind kind;
    std::string xml;
    std::vector<SeenItem> items;
  } cases[] = {
      {OlmEntryKind::Contacts,
       Root("contacts", contact + "<other/>" + contact),
       {{OlmEntryKind::Contacts, 1, "Zoë"},
        {OlmEntryKind::Contacts, 2, "-"},
        {OlmEntryKind::Contacts, 3, "Zoë"}}},
      {OlmEntryKind::Groups,
       Root("groups", group + "<x/>" + group),
       {{OlmEntryKind::Groups, 1, "Team"},
        {OlmEntryKind::Groups, 2, "-"},
        {OlmEntryKind::Groups, 3, "Team"}}},
      {OlmEntryKind::Notes, Root("notes", note), {{OlmEntryKind::Notes, 1, "Idea"}}},
      {OlmEntryKind::Calendar,
       Root("appointments", event + event),
       {{OlmEntryKind::Calendar, 1, "Meet"}, {OlmEntryKind::Calendar, 2, "Meet"}}},
      {OlmEntryKind::Message,
       Root("emails", Element("email", Element("OPFMessageCopySubject", "Hi"))),
       {{OlmEntryKind::Message, 0, "Hi"}}},
      {OlmEntryKind::Contacts, Root("contacts", ""), {}},
      // A document without a root element holds no item, whatever the kind.
      {OlmEntryKind::Message, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", {}},
      {OlmEntryKind::Contacts, "<!-- nothing here -->", {}},
  };
  COlmItemReader reader;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xml);
    std::vector<SeenItem> seen;
    const OlmEntryWalk walk = WalkEntryItems(
        reader, BufferOf(c.xml), static_cast<int>(c.xml.size()), c.kind, [] { return true; },
        [&](const OlmItem& item) {
          seen.push_back({item.kind, item.elementOrdinal, TextOf(item)});
        });
    EXPECT_TRUE(walk.parsed);
    EXPECT_EQ(seen, c.items);
    EXPECT_EQ(walk.elementsRead, c.kind == OlmEntryKind::Message ? 0u : c.items.size());
    EXPECT_EQ(reader.m_xmlDoc.FirstChild(), nullptr) << "the document was not cleared";
  }
}

// An entry's walk asks before each element of contacts, groups, notes and calendar events, so the
// preview, which stops once it has its element, reads none after it; a message is one item.
TEST(EntryWalk, AsksToKeepGoingBeforeEachElementOfEveryKindButAMessage) {
  const std::string three = "<a/><b/><c/>";
  const struct {
    OlmEntryKind kind;
    int questions;
    std::uint32_t itemsRead;
  } cases[] = {
      {OlmEntryKind::Contacts, 2, 1}, {OlmEntryKind::Groups, 2, 1},  {OlmEntryKind::Notes, 2, 1},
      {OlmEntryKind::Calendar, 2, 1}, {OlmEntryKind::Message, 0, 1},
  };
  COlmItemReader reader;
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    const std::string xml = Root("root", three);
    int questions = 0;
    std::uint32_t items = 0;
    // The second question is answered no: the caller has what it wanted from the first item.
    WalkEntryItems(
        reader, BufferOf(xml), static_cast<int>(xml.size()), c.kind,
        [&] { return ++questions < 2; }, [&](const OlmItem&) { ++items; });
    EXPECT_EQ(questions, c.questions);
    EXPECT_EQ(items, c.itemsRead);
  }
}

// Records what a folder walk reports, in order.
class RecordingListener : public OlmFolderListener {
 public:
  bool KeepGoing() override { return keepGoing_ == nullptr || keepGoing_(); }
  void EntryListed(std::uint64_t index) override { events.push_back("listed " + Index(index)); }
  void ItemRead(std::uint64_t index, const OlmItem& item) override {
    events.push_back("item " + Index(index) + "#" + std::to_string(item.elementOrdinal) + " " +
                     TextOf(item));
  }
  void EntryRead(std::uint64_t index, OlmEntryKind, std::uint32_t elementsRead) override {
    events.push_back("read " + Index(index) + " " + std::to_string(elementsRead));
  }
  void EntryUnreadable(std::uint64_t index, const WString& reason) override {
    events.push_back("unreadable " + Index(index) + " " + reason.ToUtf8());
  }

  std::vector<std::string> events;
  std::function<bool()> keepGoing_;

 private:
  static std::string Index(std::uint64_t index) { return std::to_string(index); }
};

TEST(FolderWalk, PassesOverSkippedAndFailingEntriesAndEndsAtTheNextFolder) {
  TempDir dir;
  const std::string path = dir.File("folder.olm");
  const std::string message = [] {
    return Root("emails", Element("email", Element("OPFMessageCopySubject", "ok")));
  }();
  {
    ZipWriter zip(path);
    zip.Add({.name = "Local/Inbox/"});                                       // 0
    zip.Add({.name = "Local/Inbox/message_00000.xml", .content = message});  // 1
    zip.Add({.name = "Local/Inbox/com.microsoft.__Attachments/"});           // 2
    zip.Add({.name = "Local/Inbox/message_00001.xml",                        // 3
             .content = message,
             .deflate = true,
             .storedData = std::string("\xFF\xFF\xFF\xFF", 4)});
    zip.Add({.name = "Local/Inbox/message_00002.xml", .content = "<emails><email>"});  // 4
    zip.Add({.name = "Local/Notes/"});                                                 // 5
    zip.Add({.name = "Local/Inbox/message_00003.xml", .content = message});            // 6
    zip.Add({.name = "Local/Outbox/"});                                                // 7
    zip.Add({.name = "Local/Outbox/message_00000.xml", .content = message});           // 8
    zip.Finish();
  }
  COlmItemReader reader;
  ASSERT_TRUE(ScanFile(reader.m_archive, path, nullptr));
  ASSERT_EQ(reader.m_archive.m_entries.size(), 9u);

  RecordingListener listener;
  EXPECT_EQ(WalkFolder(reader, 1, listener), 7u);
  const std::vector<std::string> expected = {
      "listed 1", "item 1#0 ok", "read 1 0",    "listed 3",
      "listed 4", "listed 6",    "item 6#0 ok", "read 6 0",
  };
  EXPECT_EQ(listener.events, expected);
  const OlmFolderEntries folder =
      ListFolderEntries(reader.m_archive.m_entries, 1, [] { return true; });
  EXPECT_EQ(folder.kinds.size(), 6u);
  EXPECT_EQ(folder.listed, (std::vector<std::uint64_t>{1, 3, 4, 6}));

  // The folder whose entry is the last one lists nothing.
  RecordingListener last;
  EXPECT_EQ(WalkFolder(reader, 9, last), 9u);
  EXPECT_TRUE(last.events.empty());
  EXPECT_TRUE(ListFolderEntries(reader.m_archive.m_entries, 9, [] { return true; }).kinds.empty());

  // Stop is looked for before each entry, in the classification and in the walk.
  RecordingListener stopped;
  int questions = 0;
  stopped.keepGoing_ = [&] { return ++questions < 2; };
  EXPECT_EQ(WalkFolder(reader, 1, stopped), 2u);
  EXPECT_EQ(stopped.events, (std::vector<std::string>{"listed 1", "item 1#0 ok", "read 1 0"}));
  int listQuestions = 0;
  EXPECT_EQ(
      ListFolderEntries(reader.m_archive.m_entries, 1, [&] { return ++listQuestions < 3; }).listed,
      (std::vector<std::uint64_t>{1}));
}

// The listing never stops inside a calendar entry: once begun, every event of it is listed, and a
// Stop asked for meanwhile ends the walk before the next entry.
TEST(FolderWalk, ListsEveryEventOfACalendarEntryOnceBegun) {
  TempDir dir;
  const std::string path = dir.File("calendar.olm");
  {
    const std::string event = Element("appointment", Element("OPFCalendarEventCopySummary", "M"));
    ZipWriter zip(path);
    zip.Add({.name = "Local/Calendar/"});
    zip.Add({.name = "Local/Calendar/Calendar.xml",
             .content = Root("appointments", event + event + event)});
    zip.Add({.name = "Local/Calendar/Calendar.xml", .content = Root("appointments", event)});
    zip.Finish();
  }
  COlmItemReader reader;
  ASSERT_TRUE(ScanFile(reader.m_archive, path, nullptr));
  RecordingListener listener;
  int questions = 0;
  listener.keepGoing_ = [&] { return ++questions < 2; };
  EXPECT_EQ(WalkFolder(reader, 1, listener), 2u);
  const std::vector<std::string> expected = {"listed 1", "item 1#1 M", "item 1#2 M", "item 1#3 M",
                                             "read 1 3"};
  EXPECT_EQ(listener.events, expected);
  EXPECT_EQ(questions, 2);
}

// An entry whose read call fails (a disk or share that fails after the scan) is reported with the
// system's words, apart from a damaged entry, which is passed over without a word; the entries
// around it are read as before, also where every read fails but one.
TEST(FolderWalk, TellsEntriesWhoseReadFailedApartFromDamagedOnes) {
  TempDir dir;
  const std::string path = dir.File("failing.olm");
  const std::string message =
      Root("emails", Element("email", Element("OPFMessageCopySubject", "ok")));
  {
    ZipWriter zip(path);
    zip.Add({.name = "Local/Inbox/"});  // 0
    for (int i = 0; i < 5; ++i) {       // 1-5, each read in one call
      zip.Add(
          {.name = "Local/Inbox/message_0000" + std::to_string(i) + ".xml", .content = message});
    }
    zip.Add({.name = "Local/Inbox/message_00005.xml", .content = "<emails><email>"});  // 6
    zip.Add({.name = "Local/Inbox/message_00006.xml",                                  // 7
             .content = message,
             .deflate = true,
             .storedData = std::string("\xFF\xFF\xFF\xFF", 4)});
    zip.Finish();
  }
  COlmItemReader reader;
  ASSERT_TRUE(ScanFile(reader.m_archive, path, nullptr));
  ASSERT_EQ(reader.m_archive.m_entries.size(), 8u);
  // The readers run side by side, so which entry the one failing read belongs to varies: every
  // sound entry (1-5) is either read or unreadable, the damaged ones (6, 7) never read.
  const struct {
    const char* disk;
    ReadGate::FailingReads failing;
    std::uint64_t unreadable;
  } cases[] = {
      {"sound: the damaged entries are passed over without a word", {}, 0},
      {"one read fails", {.first = 3, .count = 1}, 1},
      {"every read fails", {.first = 1, .count = ReadGate::kEveryRead}, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.disk);
    ReadGate gate(path, c.failing);
    RecordingListener listener;
    EXPECT_EQ(WalkFolder(reader, 1, listener), 8u);
    std::vector<std::string> expected;
    std::uint64_t unreadable = 0;
    for (int i = 1; i <= 7; ++i) {
      const std::string index = std::to_string(i);
      expected.push_back("listed " + index);
      const auto failed = std::find(listener.events.begin(), listener.events.end(),
                                    "unreadable " + index + " Input/output error");
      if (failed != listener.events.end()) {
        expected.push_back(*failed);
        ++unreadable;
      } else if (i <= 5) {
        expected.push_back("item " + index + "#0 ok");
        expected.push_back("read " + index + " 0");
      }
    }
    EXPECT_EQ(listener.events, expected);
    EXPECT_EQ(unreadable, c.unreadable);
    EXPECT_EQ(gate.FailedCount(), c.unreadable);
  }
}

}  // namespace
