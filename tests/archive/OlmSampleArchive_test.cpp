// Reads every item of the sample archive through the path the program takes: scan, extract,
// parse, read, use, release, clear.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ArchiveTestSupport.h"
#include "ReaderTestSupport.h"
#include "archive/OlmItemReader.h"
#include "archive/OlmItemWalk.h"

namespace {

// The sample lies in the shared folder beside the repository.

bool EndsWith(const std::string& text, const std::string& end) {
  // The size check comes first, so compare is never given a start position before the beginning of
  // the text.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// What the test keeps of the items, by entry path.
struct SampleItems {
  // Keyed by entry path so the checks below can look a message up by path; a path reported twice
  // keeps only its last record.
  std::map<std::string, OlmMessageRecord> messages;
  std::map<std::string, std::vector<OlmAttachment>> attachments;
  std::vector<OlmMessageRecord> notes;
  std::vector<OlmContactRecord> contacts;
  std::vector<OlmContactRecord> groups;
  std::vector<std::vector<OlmGroupMember>> groupMembers;
  std::vector<OlmCalendarRecord> events;
  int entriesParsed = 0;
};

// The fixture is itself the listener passed to WalkFolder, and its callbacks store copies of each
// item as the walk reports it.
class SampleArchiveTest : public ::testing::Test, public OlmFolderListener {
 protected:
  // The walk is never cancelled.
  bool KeepGoing() override { return true; }
  void EntryListed(std::uint64_t index) override {
    // Every entry the walk lists must be an XML file.
    EXPECT_TRUE(EndsWith(PathOf(index), ".xml")) << PathOf(index);
  }
  // Counts each entry read, whatever its kind.
  void EntryRead(std::uint64_t, OlmEntryKind, std::uint32_t) override { ++items_.entriesParsed; }

  // The item's record pointers refer to the reader's records, so each one is stored here by value.
  void ItemRead(std::uint64_t index, const OlmItem& item) override {
    const std::string path = PathOf(index);
    switch (item.kind) {
      case OlmEntryKind::Notes:
        items_.notes.push_back(*item.message);
        break;
      case OlmEntryKind::Contacts:
        items_.contacts.push_back(*item.contact);
        break;
      case OlmEntryKind::Groups:
        items_.groups.push_back(*item.contact);
        // A group's memberList is dereferenced without a null check.
        items_.groupMembers.push_back(*item.contact->memberList);
        break;
      case OlmEntryKind::Calendar:
        items_.events.push_back(*item.event);
        break;
      default:
        // Messages and any other kinds fall here, and only entries with "/message_" in their path
        // are kept.
        if (path.find("/message_") == std::string::npos) break;
        items_.messages[path] = *item.message;
        if (item.message->attachmentList != nullptr) {
          // attachmentList points at the reader's vector, so the vector itself is copied; the
          // pointer inside the stored record still refers to the reader's vector.
          items_.attachments[path] = *item.message->attachmentList;
        }
        break;
    }
  }

  std::string PathOf(std::uint64_t index) const {
    // index counts into m_entries, in the order ScanArchive left them.
    return reader_.m_archive.m_entries[index].name.ToUtf8();
  }

  // Lists every folder in turn, as clicks on each would.
  void ReadWholeArchive() {
    // The skip macro returns only from this helper, so the test checks IsSkipped afterwards.
    SKIP_WITHOUT_SAMPLE_ARCHIVE();
    const std::string sample = CopyOfSampleArchive(dir_);
    // Scans a copy placed in the test's temporary folder.
    ASSERT_TRUE(reader_.m_archive.ScanArchive(WString::FromUtf8(sample)));
    for (std::uint64_t next = 0; next < reader_.m_archive.m_entries.size();) {
      // Carries on at the entry after the index WalkFolder returns, so the loop moves past each
      // walked folder.
      next = WalkFolder(reader_, next, *this) + 1;
    }
  }

  TempDir dir_;
  COlmItemReader reader_;
  SampleItems items_;
};

TEST_F(SampleArchiveTest, ReadsEveryItemWithItsKnownValues) {
  ReadWholeArchive();
  // A skip or fatal failure inside the helper does not end the test, hence the early return.
  if (IsSkipped() || HasFatalFailure()) return;
  EXPECT_EQ(items_.entriesParsed, 13);

  // Messages.
  ASSERT_EQ(items_.messages.size(), 7u);
  const OlmMessageRecord& korean =
      items_.messages.at("Local/com.microsoft.__Messages/Outlook PST/Inbox/message_00000.xml");
  EXPECT_EQ(korean.subject,
            "[ubuntu-ko] \xEC\x9A\xB0\xEB\xB6\x84\xED\x88\xAC \xEC\x8B\x9C\xEC\x9E\x91 "
            "\xEC\x95\x88\xEB\x82\xB4\xEC\x84\x9C\xEC\x9D\x98 10. Tips & Trick \xEC\x9D\x98 "
            "\xEB\xB2\x88\xEC\x97\xAD\xEC\x9D\xB4 \xEC\x9D\xBC\xEB\x8B\xA8\xEB\x9D\xBD\xEB\x90\x98"
            "\xEC\x97\x88\xEC\x8A\xB5\xEB\x8B\x88\xEB\x8B\xA4.");
  EXPECT_EQ(korean.fromAddresses, "\xEC\x96\x91\xEC\xA0\x95\xEC\x84\x9D<dasomoli@gmail.com>");
  EXPECT_EQ(korean.toAddresses, "Korean Ubuntu Users Mailing List<ubuntu-ko@lists.ubuntu.com>");
  EXPECT_EQ(Ticks(korean.receivedTime), DateTicks(2006, 1, 11, 5, 18, 4));
  EXPECT_EQ(Ticks(korean.sentTime), DateTicks(2006, 1, 11, 5, 17, 59));
  EXPECT_EQ(korean.isRead, 1);
  EXPECT_EQ(korean.priority, 3);
  ASSERT_TRUE(korean.htmlBody);
  EXPECT_TRUE(korean.htmlBody->starts_with("<!DOCTYPE html PUBLIC"));
  // The length is the HTML body's byte count.
  EXPECT_EQ(korean.htmlBodyLength, korean.htmlBody->size());

  const std::string japanese =
      "Local/com.microsoft.__Messages/Outlook PST/Drafts/message_00000.xml";
  EXPECT_EQ(items_.messages.at(japanese).subject,
            "\xE3\x83\x91\xE3\x83\xBC\xE3\x83\x86\xE3\x82\xA3\xE3\x83\xBC\xE3\x81\xAF\xE4\xBD\x95"
            "\xE6\x99\x82\xE3\x81\xA7\xE3\x81\x99\xE3\x81\x8B\xEF\xBC\x9F");
  EXPECT_EQ(items_.messages.at(japanese).ccAddresses, "jane.doe@acme.com<jane.doe@acme.com>");
  const std::vector<OlmAttachment>& attachments = items_.attachments.at(japanese);
  ASSERT_EQ(attachments.size(), 3u);
  EXPECT_EQ(attachments[0].name, "017091.docx");
  EXPECT_EQ(attachments[2].name, "000038.xls");
  EXPECT_EQ(attachments[2].contentType, "application/octet-stream");
  EXPECT_EQ(attachments[0].url,
            "Local/com.microsoft.__Messages/Outlook PST/Drafts/com.microsoft.__Attachments/"
            "2A09A102-8AE0-4657-AFA2-BB78E0C76D9B@contoso.com_0000");

  // Notes.
  ASSERT_EQ(items_.notes.size(), 1u);
  EXPECT_EQ(items_.notes[0].subject, "note 1");
  EXPECT_EQ(Ticks(items_.notes[0].creationDate), DateTicks(2018, 6, 21, 0, 39, 8));
  ASSERT_TRUE(items_.notes[0].htmlBody);
  EXPECT_NE(items_.notes[0].htmlBody->find("This is my note"), std::string::npos);

  // Contacts.
  ASSERT_EQ(items_.contacts.size(), 5u);
  EXPECT_EQ(items_.contacts[0].firstName, "tom");
  const OlmContactRecord& jane = items_.contacts[1];
  EXPECT_EQ(jane.firstName, "Jane");
  EXPECT_EQ(jane.lastName, "Doe");
  // This contact's age reads as 0.
  EXPECT_EQ(jane.age, 0);
  EXPECT_EQ(jane.emailAddress1, "jane@not.mail");
  EXPECT_EQ(jane.emailAddress2, "other@not.mail");
  EXPECT_EQ(jane.emailAddress3, "home@not.mail");
  EXPECT_EQ(jane.defaultEmailAddress, "jane@not.mail");
  EXPECT_EQ(jane.defaultIMAddress, "jane@nosuch.mail");
  EXPECT_EQ(jane.children, "3");
  // The trailing space of the street address is kept.
  EXPECT_EQ(jane.homeStreetAddress, "742 Evergreen Terrace ");
  EXPECT_EQ(jane.notesPlain, "This is a note about jane doe\n");
  EXPECT_EQ(Ticks(jane.birthday), DateTicks(2018, 6, 20, 6, 0, 0));
  EXPECT_FALSE(jane.displayName);
  EXPECT_FALSE(jane.otherCity);
  EXPECT_EQ(items_.contacts[2].categoryList, "Holiday");

  // Groups.
  ASSERT_EQ(items_.groups.size(), 2u);
  EXPECT_EQ(items_.groups[0].displayName, "list 1");
  // The first group has no modification date, so the field stays empty.
  EXPECT_FALSE(items_.groups[0].modDate);
  EXPECT_EQ(items_.groups[1].displayName, "list2  - with category & followup");
  EXPECT_EQ(Ticks(items_.groups[1].modDate), DateTicks(2018, 6, 21, 6, 0, 0));
  ASSERT_EQ(items_.groupMembers[0].size(), 2u);
  // Group member fields are UTF-16 strings, unlike the record fields.
  EXPECT_EQ(items_.groupMembers[0][1].name, u"Bart Simpson");
  EXPECT_EQ(items_.groupMembers[0][1].address, u"bart@simpsonggggg.com");
  // A member with no type gets an empty string rather than a missing value.
  EXPECT_EQ(items_.groupMembers[0][1].type, u"");

  // Calendar events.
  ASSERT_EQ(items_.events.size(), 8u);
  EXPECT_EQ(items_.events[0].summary, "This is a calendar entry");
  EXPECT_EQ(items_.events[0].location, "Over there");
  EXPECT_EQ(items_.events[0].reminderDelta, 900);
  EXPECT_EQ(Ticks(items_.events[0].startTime), DateTicks(2018, 6, 18, 16, 30, 0));
  const OlmCalendarRecord& weekly = items_.events[1];
  EXPECT_EQ(weekly.summary, "Weekly Recurring meeting");
  EXPECT_EQ(weekly.occurenceCount, 27);
  EXPECT_EQ(weekly.patternType, "OPFRecurrencePatternWeekly");
  EXPECT_EQ(weekly.patternInterval, 1);
  EXPECT_EQ(Ticks(weekly.startDate), DateTicks(2018, 6, 18, 6, 0, 0));
  EXPECT_EQ(Ticks(weekly.endDate), DateTicks(2018, 12, 18, 7, 0, 0));
}

}  // namespace
