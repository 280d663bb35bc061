// The fixture generator builds the archives of the benchmarks and of later GUI tests: they must
// be standard ZIP files in the layout of a real export, and hold the items they were asked for.
#include "tools/fixture/OlmArchiveBuilder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "ArchiveTestSupport.h"
#include "archive/OlmItemReader.h"
#include "platform/MessageBox.h"
#include "support/TempDir.h"

namespace {

struct ItemCounts {
  int messages = 0, notes = 0, contacts = 0, groups = 0, events = 0;
  int attachmentsFound = 0;  // attachment URLs naming an entry of the declared size
};

const OlmZipEntry* FindEntry(const COlmArchive& archive, const std::string& utf8Name) {
  const WString name = WString::FromUtf8(utf8Name);
  for (const auto& entry : archive.m_entries) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

// Reads every XML entry the way a listing of every folder would and counts the items.
ItemCounts ReadEveryItem(COlmItemReader& reader, std::size_t attachmentSize) {
  ItemCounts counts;
  for (const OlmZipEntry& entry : reader.m_archive.m_entries) {
    const std::string name = entry.name.ToUtf8();
    if (name.find("com.microsoft.__Attachments") != std::string::npos ||
        name.find(".xml") == std::string::npos || name == "Categories.xml") {
      continue;
    }
    char* buffer = reader.m_archive.ExtractEntry(entry, WString());
    EXPECT_TRUE(reader.ParseXmlBuffer(buffer, static_cast<int>(entry.uncompressedSize))) << name;
    const TiXmlElement* root = reader.m_xmlDoc.FirstChildElement();
    const auto each = [&](auto read) {
      for (auto* item = root->FirstChildElement(); item; item = item->NextSiblingElement()) {
        read(item);
      }
    };
    if (name.ends_with("Contacts.xml")) {
      each([&](const TiXmlElement* item) {
        reader.m_contactRecord = {};
        EXPECT_TRUE(reader.ReadContact(item));
        EXPECT_TRUE(reader.m_contactRecord.defaultEmailAddress.has_value());
        reader.FreeContactRecord(&reader.m_contactRecord);
        ++counts.contacts;
      });
    } else if (name.ends_with("Groups.xml")) {
      each([&](const TiXmlElement* item) {
        reader.m_contactRecord = {};
        EXPECT_TRUE(reader.ReadGroup(item));
        EXPECT_FALSE(reader.m_groupMembers.empty());
        reader.FreeContactRecord(&reader.m_contactRecord);
        ++counts.groups;
      });
    } else if (name.ends_with("Calendar.xml")) {
      each([&](const TiXmlElement* item) {
        reader.m_calendarRecord = {};
        EXPECT_TRUE(reader.ReadCalendarEvent(item));
        EXPECT_TRUE(reader.m_calendarRecord.startTime.has_value());
        reader.FreeCalendarRecord(&reader.m_calendarRecord);
        ++counts.events;
      });
    } else if (name.ends_with("Notes.xml")) {
      each([&](const TiXmlElement* item) {
        reader.m_messageRecord = {};
        EXPECT_TRUE(reader.ReadNote(item));
        EXPECT_TRUE(reader.m_messageRecord.subject.has_value());
        reader.FreeMessageRecord(&reader.m_messageRecord);
        ++counts.notes;
      });
    } else {
      OlmMessageRecord* message = reader.ReadMessage();
      EXPECT_TRUE(message->subject && message->htmlBody && message->fromAddresses) << name;
      for (const OlmAttachment& attachment : *message->attachmentList) {
        const OlmZipEntry* data = FindEntry(reader.m_archive, attachment.url.value_or(""));
        if (data != nullptr && data->uncompressedSize == attachmentSize) ++counts.attachmentsFound;
      }
      reader.FreeMessageRecord(message);
      ++counts.messages;
    }
    reader.ClearDocument();
  }
  return counts;
}

TEST(OlmFixture, ArchivesAreStandardZipInExportLayoutWithTheRequestedItems) {
  MessageBoxRecorder boxes;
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
    ASSERT_TRUE(ScanFile(reader.m_archive, path, nullptr));
    EXPECT_EQ(RowsOf(reader.m_archive), ListWithPythonZipfile(path));
    EXPECT_EQ(reader.m_archive.m_entries.size(), summary.entries.size());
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

TEST(OlmFixture, TheSeedFixesEveryByte) {
  TempDir dir;
  OlmFixtureOptions options;
  options.seed = 42;
  BuildOlmArchive(dir.File("a.olm"), options);
  BuildOlmArchive(dir.File("b.olm"), options);
  options.seed = 43;
  BuildOlmArchive(dir.File("c.olm"), options);
  const auto bytes = [&](const char* name) {
    std::ifstream in(dir.File(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  EXPECT_EQ(bytes("a.olm"), bytes("b.olm"));
  EXPECT_NE(bytes("a.olm"), bytes("c.olm"));
}

}  // namespace
