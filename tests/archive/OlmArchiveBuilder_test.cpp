// The fixture generator builds the archives of the benchmarks and of later GUI tests: they must
// be standard ZIP files in the layout of a real export, and hold the items they were asked for.
#include "tools/fixture/OlmArchiveBuilder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "ArchiveTestSupport.h"
#include "archive/OlmItemReader.h"
#include "archive/OlmItemWalk.h"
#include "platform/MessageBox.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace {

// Tallies per item kind filled by ItemCounter; attachmentsFound counts only attachment URLs that
// name an entry whose uncompressed size equals the requested attachment size, so a missing or
// wrong-sized attachment lowers it.
struct ItemCounts {
  int messages = 0, notes = 0, contacts = 0, groups = 0, events = 0;
  int attachmentsFound = 0;  // attachment URLs naming an entry of the declared size
};

// Compares names as WString after converting the UTF-8 argument, so non-ASCII names match; returns
// the first match, or nullptr when no entry has that name.
const OlmZipEntry* FindEntry(const COlmArchive& archive, const std::string& utf8Name) {
  const WString name = WString::FromUtf8(utf8Name);
  for (const auto& entry : archive.m_entries) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

// Lists every folder in turn and checks and counts the items read.
class ItemCounter : public OlmFolderListener {
 public:
  ItemCounter(const COlmArchive& archive, std::size_t attachmentSize)
      : archive_(archive), attachmentSize_(attachmentSize) {}

  bool KeepGoing() override { return true; }
  // Every listed entry goes into failed_ until EntryRead removes it, so entries listed but never
  // read stay behind for ReadEveryItem to reject.
  void EntryListed(std::uint64_t index) override { failed_.insert(index); }
  void EntryRead(std::uint64_t index, OlmEntryKind, std::uint32_t) override {
    failed_.erase(index);
  }
  // Checks, for each item kind, the one field a generated item of that kind must carry, and names
  // the entry in any failure.
  void ItemRead(std::uint64_t index, const OlmItem& item) override {
    const std::string name = archive_.m_entries[index].name.ToUtf8();
    switch (item.kind) {
      case OlmEntryKind::Contacts:
        EXPECT_TRUE(item.contact->defaultEmailAddress.has_value()) << name;
        ++counts.contacts;
        break;
      case OlmEntryKind::Groups:
        EXPECT_TRUE(item.contact->memberList && !item.contact->memberList->empty()) << name;
        ++counts.groups;
        break;
      case OlmEntryKind::Calendar:
        EXPECT_TRUE(item.event->startTime.has_value()) << name;
        ++counts.events;
        break;
      case OlmEntryKind::Notes:
        EXPECT_TRUE(item.message->subject.has_value()) << name;
        ++counts.notes;
        break;
      // Messages arrive here; the Categories.xml entry also comes through this case and is passed
      // over without being counted.
      default:
        if (name == "Categories.xml") break;
        CountMessage(name, *item.message);
        break;
    }
  }

  ItemCounts counts;
  const std::set<std::uint64_t>& FailedEntries() const { return failed_; }

 private:
  void CountMessage(const std::string& name, const OlmMessageRecord& message) {
    EXPECT_TRUE(message.subject && message.htmlBody && message.fromAddresses) << name;
    for (const OlmAttachment& attachment : *message.attachmentList) {
      // An attachment without a URL is looked up as an empty name.
      const OlmZipEntry* data = FindEntry(archive_, attachment.url.value_or(""));
      if (data != nullptr && data->uncompressedSize == attachmentSize_) ++counts.attachmentsFound;
    }
    ++counts.messages;
  }

  const COlmArchive& archive_;
  std::size_t attachmentSize_;
  std::set<std::uint64_t> failed_;
};

ItemCounts ReadEveryItem(COlmItemReader& reader, std::size_t attachmentSize) {
  ItemCounter counter(reader.m_archive, attachmentSize);
  // Each walk covers one folder from next; the entry after the index WalkFolder returns starts the
  // next walk, until the index runs past the last entry.
  for (std::uint64_t next = 0; next < reader.m_archive.m_entries.size();) {
    next = WalkFolder(reader, next, counter) + 1;
  }
  EXPECT_TRUE(counter.FailedEntries().empty());
  return counter.counts;
}

// Expected counts follow from the options: 2 accounts × 9 folders × 3 messages = 54 messages, and
// 54 × 2 = 108 attachments, each of which must resolve to a 1000-byte entry.
TEST(OlmFixture, ArchivesAreStandardZipInExportLayoutWithTheRequestedItems) {
  MessageBoxRecorder boxes;
  // Message boxes go to the recorder; the service is set back to nullptr after both archives.
  SetMessageBoxService(&boxes);
  TempDir dir;
  OlmFixtureOptions options;
  options.accounts = 2;
  options.foldersPerAccount = 9;
  options.messagesPerFolder = 3;
  options.attachmentsPerMessage = 2;
  options.attachmentSize = 1000;
  options.contacts = 4;
  options.groups = 2;
  options.calendarEvents = 5;
  options.notes = 6;
  for (bool deflate : {false, true}) {
    SCOPED_TRACE(deflate ? "deflated" : "stored");
    options.deflate = deflate;
    const std::string path = dir.File(deflate ? "deflated.olm" : "stored.olm");
    const OlmFixtureSummary summary = BuildOlmArchive(path, options);
    EXPECT_EQ(summary.messages, 2u * 9 * 3);
    EXPECT_EQ(summary.attachments, 2u * 9 * 3 * 2);

    COlmItemReader reader;
    // A nullptr progress target means no progress is recorded.
    ASSERT_TRUE(ScanFile(reader.m_archive, path, nullptr));
    // Python's zipfile reads the central directory, so equal rows show the builder wrote standard
    // ZIP records that agree with the local headers the scan found.
    EXPECT_EQ(RowsOf(reader.m_archive), ListWithPythonZipfile(path));
    EXPECT_EQ(reader.m_archive.m_entries.size(), summary.entries.size());
    // These names cover the Local and Accounts trees, non-ASCII account and folder names, and
    // nested folder entries.
    for (const char* name :
         {"Local/Address Book/", "Local/Notes/Notes.xml",
          "Accounts/jörg.weiß@example.de/com.microsoft.__Messages/受信トレイ/message_00002.xml",
          "Accounts/anna.berg@example.com/com.microsoft.__Messages/Inbox/Projekte Zürich/"}) {
      EXPECT_NE(FindEntry(reader.m_archive, name), nullptr) << name;
    }

    const ItemCounts counts = ReadEveryItem(reader, options.attachmentSize);
    EXPECT_EQ(counts.messages, 54);
    EXPECT_EQ(counts.attachmentsFound, 108);
    EXPECT_EQ(counts.contacts, 4);
    EXPECT_EQ(counts.groups, 2);
    EXPECT_EQ(counts.events, 5);
    EXPECT_EQ(counts.notes, 6);
  }
  SetMessageBoxService(nullptr);
}

// Equal bytes for the same seed and different bytes for seed 43 show the output depends on the
// options alone; the other options keep their defaults.
TEST(OlmFixture, TheSeedFixesEveryByte) {
  TempDir dir;
  OlmFixtureOptions options;
  options.seed = 42;
  BuildOlmArchive(dir.File("a.olm"), options);
  BuildOlmArchive(dir.File("b.olm"), options);
  options.seed = 43;
  BuildOlmArchive(dir.File("c.olm"), options);
  const auto bytes = [&](const char* name) { return ReadFileBytes(dir.File(name)); };
  EXPECT_EQ(bytes("a.olm"), bytes("b.olm"));
  EXPECT_NE(bytes("a.olm"), bytes("c.olm"));
}

}  // namespace
