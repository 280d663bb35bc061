// A click on a folder lists its items: rows, images and locators compared with an independent
// reader (Python's zipfile and ElementTree) on generated archives and the real sample, the
// folder's entry rules, failing entries, Stop, a refused click and Close after Stop.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "app/grid/BrevindGridCtrl.h"
#include "app/shell/CaptionBar.h"
#include "app/shell/RibbonStatusBar.h"
#include "app/tree/XHtmlTree.h"
#include "archive/OlmMessages.h"
#include "engine/ItemRows.h"
#include "support/ReadGate.h"
#include "support/SampleArchive.h"
#include "support/ScopedTimeZone.h"
#include "support/TempDir.h"
#include "tools/fixture/OlmArchiveBuilder.h"
#include "tools/fixture/ZipWriter.h"

namespace {

constexpr char16_t kBusyMessage[] = u"Please stop the running process to continue the process.";
constexpr char16_t kNoItemsLine[] = u"Select another folder to recover items.";
// An entry of one message whose subject is "m".
constexpr char kMail[] =
    "<emails><email><OPFMessageCopySubject>m</OPFMessageCopySubject>"
    "</email></emails>";

std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out += c;
    }
  }
  return out;
}

class FolderListingTest : public EngineFrameTest {
 protected:
  CXHtmlTree* Tree() { return frame_->GetFolderTree(); }
  CBrevindGridCtrl* Grid() { return frame_->m_pItemGrid; }

  HTREEITEM Node(const std::vector<std::string>& labels) {
    HTREEITEM node = FolderNode(labels);
    EXPECT_NE(node, nullptr);
    return node;
  }

  // Every node of the tree, the root first, depth first.
  std::vector<HTREEITEM> AllNodes() {
    std::vector<HTREEITEM> nodes;
    std::vector<HTREEITEM> pending = {Tree()->GetRootItem()};
    while (!pending.empty()) {
      HTREEITEM node = pending.back();
      pending.pop_back();
      nodes.push_back(node);
      for (HTREEITEM c = Tree()->GetChildItem(node); c; c = Tree()->GetNextSiblingItem(c)) {
        pending.push_back(c);
      }
    }
    return nodes;
  }

  // The click as the folder tree reports it.
  LRESULT Click(HTREEITEM node) {
    return SendMessage(frame_, WM_TREE_ITEM_CLICKED, TVHT_ONITEMLABEL,
                       reinterpret_cast<LPARAM>(node));
  }

  void ListFolder(HTREEITEM node) {
    EXPECT_EQ(Click(node), 1);
    WaitForWorker();
  }

  // The grid's rows in the order they were added, in the reference's line form.
  std::vector<std::string> GridLines() {
    std::vector<std::string> lines;
    for (int id = 0; id < Grid()->GetRowCount(); ++id) {
      const GridRow row = *Grid()->FindRowByID(id);
      std::string line;
      for (const GridCell& cell : row.cells) {
        line += Escape(cell.text.ToUtf8()) + "\t" + std::to_string(cell.image) + "\t";
      }
      const auto* locator = reinterpret_cast<const OlmItemLocator*>(row.data);
      line += std::to_string(locator->entryIndex) + "\t" +
              std::to_string(static_cast<int>(locator->itemKind)) + "\t" +
              std::to_string(locator->elementOrdinal);
      lines.push_back(line);
    }
    return lines;
  }

  // The rows the independent reader finds for the folder whose entry is folderIndex.
  static std::vector<std::string> ReferenceLines(const std::string& archive,
                                                 std::uint32_t folderIndex) {
    const std::string command = "/usr/bin/python3 '" OLM_SOURCE_DIR
                                "/tests/engine/folder_rows_reference.py' '" +
                                archive + "' " + std::to_string(folderIndex);
    std::FILE* pipe = ::popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    if (pipe == nullptr) return {};
    std::string out;
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    EXPECT_EQ(::pclose(pipe), 0) << command;
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1) {
      lines.push_back(out.substr(start, end - start));
    }
    return lines;
  }

  // Clicks every node of the opened archive and compares its rows with the reference; the
  // archive's own "Local" node lists nothing. Returns the number of rows compared.
  std::size_t CompareEveryFolder(const std::string& archive) {
    std::size_t rows = 0;
    const HTREEITEM root = Tree()->GetRootItem();
    for (HTREEITEM node : AllNodes()) {
      const std::string label = Tree()->GetItemText(node).ToUtf8();
      SCOPED_TRACE(label);
      ListFolder(node);
      const bool rootLocal = label == "Local" && Tree()->GetParentItem(node) == root;
      const std::vector<std::string> expected =
          rootLocal ? std::vector<std::string>()
                    : ReferenceLines(archive, Tree()->GetItemData(node));
      EXPECT_EQ(GridLines(), expected);
      EXPECT_EQ(frame_->m_itemLocators.size(), expected.size());
      rows += expected.size();
      if (!rootLocal) ExpectEndOfListing(label, static_cast<int>(expected.size()));
    }
    return rows;
  }

  // The log's summary, the caption and the progress gauge after a listing of rows rows.
  void ExpectEndOfListing(const std::string& label, int rows) {
    const WString wideLabel = WString::FromUtf8(label);
    const WString summary =
        rows > 0 ? wideLabel + u" [" + WString::FromUtf8(std::to_string(rows)) + u"] Items found. "
                 : WString();
    EXPECT_EQ(LogLines().back(), rows > 0 ? summary + u"Click on emails items to see preview."
                                          : WString(kNoItemsLine));
    EXPECT_EQ(frame_->GetCaptionBar()->GetText(), summary);
    EXPECT_FALSE(frame_->GetProgressGauge()->IsShown());
    EXPECT_EQ(theApp.IsProcessRunning(), 0);
  }

  std::string ArchivePath(const char* name) { return (scratch_.Path() / name).string(); }
};

TEST_F(FolderListingTest, EveryFolderOfAGeneratedArchiveListsWhatAnIndependentReaderReads) {
  // Dates are shown in local time: a zone with summer time shows that the date is converted.
  ScopedTimeZone zone("Europe/Berlin");
  OlmFixtureOptions options;
  options.accounts = 2;
  options.foldersPerAccount = 4;
  options.messagesPerFolder = 6;
  options.attachmentsPerMessage = 1;
  options.attachmentSize = 100;
  options.contacts = 12;
  options.groups = 3;
  options.calendarEvents = 7;
  options.notes = 4;
  options.deflate = true;
  const std::string path = ArchivePath("generated.olm");
  BuildOlmArchive(path, options);
  OpenArchive(path);
  // Contacts, groups, events, notes and 2 x 4 x 6 messages, all of them found in their folders.
  EXPECT_GE(CompareEveryFolder(path), 12u + 3 + 7 + 4 + 48);
}

TEST_F(FolderListingTest, EveryFolderOfTheSampleArchiveListsWhatAnIndependentReaderReads) {
  SKIP_WITHOUT_SAMPLE_ARCHIVE();
  const std::string path = ArchivePath("sample.olm");
  std::filesystem::copy_file(SampleArchivePath(), path);
  OpenArchive(path);
  EXPECT_GT(CompareEveryFolder(path), 0u);

  // The tasks file is read as one message: one "Email" row.
  ListFolder(Node({"Local", "Tasks"}));
  ASSERT_EQ(Grid()->GetRowCount(), 1);
  EXPECT_EQ(Grid()->FindRowByID(0)->cells[1].text, u"Email");
}

// Rows of hand-made items whose cells the item kinds' rules decide, written out in full.
TEST_F(FolderListingTest, RowsShowEachKindsCellsImagesAndLocators) {
  ScopedTimeZone zone("UTC");
  const auto element = [](const std::string& name, const std::string& text) {
    return "<" + name + ">" + text + "</" + name + ">";
  };
  const auto message = [&](const std::string& fields) {
    // No declaration: the document is read byte for byte, so invalid UTF-8 reaches the record.
    return "<emails><email>" + fields + "</email></emails>";
  };
  const std::string to =
      "<OPFMessageCopyToAddresses><emailAddress OPFContactEmailAddressName=\"Ann\" "
      "OPFContactEmailAddressAddress=\"ann@x.org\"/></OPFMessageCopyToAddresses>";
  const std::string path = ArchivePath("kinds.olm");
  {
    ZipWriter zip(path);
    zip.Add({.name = "Mixed/"});                         // 0
    zip.Add({.name = "Mixed/Address Book/Contacts.xml",  // 1
             .content = "<contacts><contact>" + element("OPFContactCopyFirstName", "Zoë") +
                        element("OPFContactCopyModDate", "2021-03-05T14:07:09") +
                        element("OPFContactAddPicture", "AAAA") + "</contact><contact>" +
                        element("OPFContactCopyCommonName", "Common") +
                        element("OPFContactCopyFirstName", "First") +
                        "</contact><contact/></contacts>"});
    zip.Add({.name = "Mixed/Address Book/Groups.xml",  // 2
             .content = "<groups><group>" + element("OPFGroupCopyDisplayName", "Team") +
                        element("OPFGroupCopyDueDateTime", "2020-01-02T03:04:05") +
                        "</group><x/><y/></groups>"});
    zip.Add({.name = "Mixed/Notes/Notes.xml",  // 3
             .content = "<notes><note>" + element("OPFNoteCopyTitle", "Idea") +
                        element("OPFNoteCopyModDate", "2019-12-31T23:59:59") + "</note></notes>"});
    zip.Add({.name = "Mixed/Calendar/Calendar.xml",  // 4
             .content = "<appointments><appointment>" +
                        element("OPFCalendarEventCopySummary", "Meet") +
                        element("OPFCalendarEventCopyModDate", "2018-06-21T01:43:27") +
                        "</appointment></appointments>"});
    const struct {
      std::string fields;
    } messages[] = {
        {element("OPFMessageGetPriority", "4") + element("OPFMessageGetIsRead", "1E0") + to +
         element("OPFMessageCopySubject", "low") +
         element("OPFMessageCopyReceivedTime", "2022-02-02T02:02:02") +
         element("OPFMessageCopyModDate", "2001-01-01T01:01:01")},
        {element("OPFMessageGetPriority", "2") + "<OPFMessageCopyAttachmentList/>" +
         element("OPFMessageCopySubject", "\xE9t\xE9") +  // lone bytes: the ANSI code page
         element("OPFMessageCopyModDate", "2001-01-01T01:01:01")},
        {element("OPFMessageGetPriority", "3") + element("OPFMessageCopySubject", "caf\xC3\xA9")},
    };
    std::uint64_t index = 5;
    for (const auto& m : messages) {
      zip.Add({.name = "Mixed/Inbox/message_0000" + std::to_string(index - 5) + ".xml",
               .content = message(m.fields)});
      ++index;
    }
    zip.Add({.name = "Next/"});  // 8
    zip.Finish();
  }
  OpenArchive(path);
  ListFolder(Node({"Mixed"}));
  const std::vector<std::string> expected = {
      "1\t58\tContact\t10\tYes\t56\t\t-1\t\t-1\tZoë\t-1\t05/03/2021 14:07:09\t-1\t1\t0\t1",
      "2\t58\tContact\t10\t\t-1\t\t-1\t\t-1\tCommon\t-1\t\t-1\t1\t0\t2",
      "3\t58\tContact\t10\t\t-1\t\t-1\t\t-1\t\t-1\t\t-1\t1\t0\t3",
      "4\t58\tEmail\t9\t\t-1\t\t-1\t\t-1\tTeam\t-1\t02/01/2020 03:04:05\t-1\t2\t1\t1",
      "5\t58\tEmail\t9\t\t-1\t\t-1\t\t-1\t\t-1\t\t-1\t2\t1\t2",
      "6\t58\tEmail\t9\t\t-1\t\t-1\t\t-1\t\t-1\t\t-1\t2\t1\t3",
      "7\t54\tEmail\t51\t\t-1\t\t-1\t\t-1\tIdea\t-1\t31/12/2019 23:59:59\t-1\t3\t2\t1",
      "8\t58\tIPM.Appointment\t20\t\t-1\t\t-1\t\t-1\tMeet\t-1\t21/06/2018 01:43:27\t-1\t4\t0\t1",
      "9\t58\tEmail\t52\t\t-1\tAnn<ann@x.org>\t-1\t\t-1\tlow\t-1\t02/02/2022 02:02:02\t-1\t5\t3\t0",
      "10\t53\tEmail\t51\tYes\t56\t\t-1\t\t-1\tété\t-1\t01/01/2001 01:01:01\t-1\t6\t3\t0",
      "11\t54\tEmail\t51\t\t-1\t\t-1\t\t-1\tcafé\t-1\t\t-1\t7\t3\t0",
  };
  EXPECT_EQ(GridLines(), expected);
}

// A day without a time shows as that day in every zone; a text that names no date shows no
// date (a message then shows its modification date, as it does without a received time), and
// sorts with the rows that have none. No row shows a date the archive does not hold.
TEST_F(FolderListingTest, DatesAreTheArchivesOwnInEveryZone) {
  const auto element = [](const std::string& name, const std::string& text) {
    return "<" + name + ">" + text + "</" + name + ">";
  };
  const auto contact = [&](const std::string& name, const std::string& modDate) {
    return "<contact>" + element("OPFContactCopyFirstName", name) +
           element("OPFContactCopyModDate", modDate) + "</contact>";
  };
  const std::string path = ArchivePath("dates.olm");
  {
    ZipWriter zip(path);
    zip.Add({.name = "Dates/"});
    zip.Add({.name = "Dates/Address Book/Contacts.xml",
             .content = "<contacts>" + contact("day", "2014-05-12") +
                        contact("garbage", "garbage") + contact("time", "2014-05-12T09:30:00") +
                        "<contact>" + element("OPFContactCopyFirstName", "none") + "</contact>" +
                        contact("no T", "2014-05-12 09:30:00") +
                        contact("impossible", "2014-02-30T00:00:00") + "</contacts>"});
    zip.Add({.name = "Dates/Address Book/Groups.xml",
             .content = "<groups><group>" + element("OPFGroupCopyDisplayName", "group") +
                        element("OPFGroupCopyDueDateTime", "2020-01-02") + "</group></groups>"});
    zip.Add({.name = "Dates/Calendar/Calendar.xml",
             .content = "<appointments><appointment>" +
                        element("OPFCalendarEventCopySummary", "event") +
                        element("OPFCalendarEventCopyModDate", "noonTtomorrow") +
                        "</appointment></appointments>"});
    zip.Add({.name = "Dates/Inbox/message_00000.xml",
             .content = "<emails><email>" + element("OPFMessageCopySubject", "message") +
                        element("OPFMessageCopyReceivedTime", "yesterday") +
                        element("OPFMessageCopyModDate", "2001-01-01T01:01:01") +
                        "</email></emails>"});
    zip.Add({.name = "Next/"});
    zip.Finish();
  }
  const struct {
    const char* zone;
    std::vector<std::string> dates;  // the "Date/Time" cells in listing order
  } zones[] = {
      {"Asia/Tokyo",
       {"12/05/2014 00:00:00", "", "12/05/2014 18:30:00", "", "", "", "02/01/2020 00:00:00", "",
        "01/01/2001 10:01:01"}},
      {"America/Denver",
       {"12/05/2014 00:00:00", "", "12/05/2014 03:30:00", "", "", "", "02/01/2020 00:00:00", "",
        "31/12/2000 18:01:01"}},
  };
  OpenArchive(path);
  for (const auto& z : zones) {
    SCOPED_TRACE(z.zone);
    ScopedTimeZone zone(z.zone);
    ListFolder(Node({"Dates"}));
    std::vector<std::string> dates;
    for (int id = 0; id < Grid()->GetRowCount(); ++id) {
      dates.push_back(Grid()->FindRowByID(id)->cells[CBrevindGridCtrl::kDateTime].text.ToUtf8());
    }
    EXPECT_EQ(dates, z.dates);
    EXPECT_EQ(GridLines(), ReferenceLines(path, 0));

    // Sorted by date, the rows without one come first, together.
    Grid()->ShowNewRows();
    if (Grid()->GetSortColumn() != CBrevindGridCtrl::kDateTime || !Grid()->IsSortAscending()) {
      Grid()->SortByColumn(CBrevindGridCtrl::kDateTime);
    }
    ASSERT_EQ(Grid()->GetDisplayedRowCount(), 9);
    for (int position = 0; position < 9; ++position) {
      const GridRow row = *Grid()->FindRowByID(Grid()->GetRowIDAt(position));
      EXPECT_EQ(row.cells[CBrevindGridCtrl::kDateTime].text.IsEmpty(), position < 5) << position;
    }
  }
}

TEST(ItemDateText, ShowsLocalTimeWithinTheYearsTheDateTypeHolds) {
  const auto ticks = [](std::uint64_t unixSeconds) {
    return TicksToFileTime(kTicksTo1970 + unixSeconds * kTicksPerSecond);
  };
  const struct {
    const char* zone;
    OlmDate date;
    const char16_t* text;
  } cases[] = {
      {"UTC", ticks(1614953229), u"05/03/2021 14:07:09"},
      {"Europe/Berlin", ticks(1614953229), u"05/03/2021 15:07:09"},
      {"Europe/Berlin", ticks(1625493229), u"05/07/2021 15:53:49"},  // summer time
      {"UTC", TicksToFileTime(0), u"01/01/1601 00:00:00"},
      {"UTC", ticks(253402300799), u"31/12/9999 23:59:59"},
      {"UTC", ticks(253402300800), u"Invalid DateTime"},  // the year 10000
      {"UTC", TicksToFileTime(1ULL << 63), u"Invalid DateTime"},
      {"UTC", std::nullopt, u""},
  };
  for (const auto& c : cases) {
    ScopedTimeZone zone(c.zone);
    EXPECT_EQ(ItemDateText(c.date), WString(c.text)) << c.zone << " " << WString(c.text).ToUtf8();
  }
}

// Entry rules, failing entries, the folder whose entry is last and the "Local" nodes.
TEST_F(FolderListingTest, FoldersEndWhereTheirRulesSayAndFailingEntriesLeaveOnlyAGap) {
  const std::string path = ArchivePath("rules.olm");
  {
    ZipWriter zip(path);
    zip.Add({.name = "Local/"});                                                           // 0
    zip.Add({.name = "Local/Inbox/message_00000.xml", .content = kMail});                  // 1
    zip.Add({.name = "Local/Inbox/"});                                                     // 2
    zip.Add({.name = "Local/Inbox/message_00001.xml", .content = kMail});                  // 3
    zip.Add({.name = "Local/Inbox/com.microsoft.__Attachments/a.xml", .content = kMail});  // 4
    zip.Add({.name = "Local/Inbox/message_00002.xml",  // 5: does not extract
             .content = kMail,
             .deflate = true,
             .storedData = std::string("\xFF\xFF\xFF\xFF", 4)});
    zip.Add({.name = "Local/Inbox/message_00003.xml", .content = "<emails><email>"});  // 6
    zip.Add({.name = "Local/Notes/"});                                                 // 7: goes on
    zip.Add({.name = "Local/Address Book/"});                                          // 8: goes on
    zip.Add({.name = "Local/Inbox/message_00004.xml", .content = kMail});              // 9
    zip.Add({.name = "Local/Sent/"});                                     // 10: the end
    zip.Add({.name = "Local/Sent/message_00000.xml", .content = kMail});  // 11
    zip.Add({.name = "Deep/Local/"});                                     // 12
    zip.Add({.name = "Deep/Local/message_00000.xml", .content = kMail});  // 13
    zip.Add({.name = "Last/"});                                           // 14
    zip.Finish();
  }
  OpenArchive(path);

  ListFolder(Node({"Local", "Inbox"}));
  std::vector<std::uint64_t> entries;
  for (int id = 0; id < Grid()->GetRowCount(); ++id) {
    const auto* locator = reinterpret_cast<const OlmItemLocator*>(Grid()->FindRowByID(id)->data);
    entries.push_back(locator->entryIndex);
    EXPECT_EQ(Grid()->FindRowByID(id)->cells[0].text, WString::FromUtf8(std::to_string(id + 1)));
  }
  EXPECT_EQ(entries, (std::vector<std::uint64_t>{3, 9}));
  ExpectEndOfListing("Inbox", 2);
  // Four entries listed: the failing two count for the progress too.
  EXPECT_EQ(frame_->GetProgressGauge()->GetUpper(), 4);
  EXPECT_EQ(frame_->GetProgressGauge()->GetPos(), 4);

  // A node "Local" below another folder is listed like any other.
  ListFolder(Node({"Deep", "Local"}));
  EXPECT_EQ(Grid()->GetRowCount(), 1);

  // The folder whose entry is the last one: nothing, and an empty caption.
  ListFolder(Node({"Last"}));
  EXPECT_EQ(Grid()->GetRowCount(), 0);
  ExpectEndOfListing("Last", 0);
  EXPECT_EQ(frame_->GetProgressGauge()->GetUpper(), 0);

  // The archive's own "Local": nothing is listed, and neither caption nor log move on.
  const std::size_t linesBefore = LogLines().size();
  ListFolder(Node({"Local"}));
  EXPECT_EQ(Grid()->GetRowCount(), 0);
  EXPECT_EQ(LogLines().size(), linesBefore + 1);
  EXPECT_EQ(LogLines().back(), u"Please wait while Local folder is scanning....");
  EXPECT_EQ(frame_->GetCaptionBar()->GetText(), u"Local");
  EXPECT_EQ(theApp.IsProcessRunning(), 0);

  // Open empties the tree: the listed folder's node is gone, and a refused click selects
  // nothing in its place.
  OpenArchive(path);
  EXPECT_EQ(frame_->m_hListedFolder, nullptr);
  theApp.SetProcessRunning(1);
  EXPECT_EQ(Click(Node({"Last"})), 0);
  EXPECT_EQ(Tree()->GetSelectedItem(), nullptr);
  EXPECT_EQ(boxes_.Texts().back(), kBusyMessage);
  theApp.SetProcessRunning(0);
}

// A disk that fails after the scan, or an archive cut since its scan: the entries whose reads
// failed are passed over as damaged ones are (each of these is read in one call), and the
// listing's end tells how many entries and why before the summary, which counts the rows that
// were read.
TEST_F(FolderListingTest, EntriesThatCouldNotBeReadAreToldAtTheListingsEnd) {
  const std::string path = ArchivePath("failing.olm");
  std::uint64_t thirdMessageData = 0;
  {
    ZipWriter zip(path);
    zip.Add({.name = "Local/"});
    zip.Add({.name = "Local/Inbox/"});
    for (int i = 0; i < 4; ++i) {
      const auto written = zip.Add({.name = "Local/Inbox/message_0000" + std::to_string(i) + ".xml",
                                    .content = kMail,
                                    .deflate = i % 2 == 1});
      if (i == 2) thirdMessageData = written.dataOffset;
    }
    zip.Finish();
  }
  OpenArchive(path);
  boxes_.Clear();
  const struct {
    const char* disk;
    ReadGate::FailingReads failing;
    std::uint64_t cutTo;  // 0: the archive stays whole
    int rows;
    const char16_t* told;
  } cases[] = {
      {"one read fails",
       {.first = 2, .count = 1},
       0,
       3,
       u"1 archive entry could not be read: Input/output error."},
      {"every read fails",
       {.first = 1, .count = ReadGate::kEveryRead},
       0,
       0,
       u"4 archive entries could not be read: Input/output error."},
      {"sound", {}, 0, 4, nullptr},
      // Last, as it spoils the archive: a stored and a deflated message lie in the cut part.
      {"the archive cut in the third message's data",
       {},
       thirdMessageData + 10,
       2,
       u"2 archive entries could not be read: the archive ends before this entry's data ends."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.disk);
    const std::size_t linesBefore = LogLines().size();
    if (c.cutTo != 0) std::filesystem::resize_file(path, c.cutTo);
    {
      ReadGate gate(path, c.failing);
      ListFolder(Node({"Local", "Inbox"}));
    }
    EXPECT_EQ(Grid()->GetRowCount(), c.rows);
    ExpectEndOfListing("Inbox", c.rows);
    const auto lines = LogLines();
    ASSERT_EQ(lines.size(), linesBefore + (c.told != nullptr ? 3 : 2));
    if (c.told != nullptr) {
      EXPECT_EQ(lines[lines.size() - 2], WString(c.told));
    }
  }
  EXPECT_TRUE(boxes_.Calls().empty());
}

class RunningListingTest : public FolderListingTest {
 protected:
  // An archive with one mail folder of many messages; returns its node after Open.
  HTREEITEM OpenLargeMailFolder(int messages) {
    OlmFixtureOptions options;
    options.foldersPerAccount = 2;
    options.messagesPerFolder = messages;
    options.bodySize = 200;
    const std::string path = ArchivePath("large.olm");
    BuildOlmArchive(path, options);
    OpenArchive(path);
    boxes_.Clear();
    return Node({"Accounts", "anna.berg@example.com", "com.microsoft.__Messages", "Inbox"});
  }
};

TEST_F(RunningListingTest, StopKeepsTheRowsListedSoFarAndSummarisesThem) {
  const HTREEITEM inbox = OpenLargeMailFolder(20000);
  int rowsAtStop = -1;
  boxes_.QueueAnswer(IDYES);
  // Stop once the caption counts the rows listed so far.
  WhileWorkerRuns([&] {
    if (Grid()->GetRowCount() < 100 || frame_->GetCaptionBar()->GetText().Find(u"Inbox [") != 0) {
      return false;
    }
    frame_->OnStop();
    rowsAtStop = Grid()->GetRowCount();
    return true;
  });
  ListFolder(inbox);
  // A count posted before the end never replaces the final caption.
  PumpEvents(300);
  ASSERT_GE(rowsAtStop, 100);
  const int rows = Grid()->GetRowCount();
  // The entry being read when the flag was cleared may still add its one row.
  EXPECT_LE(rows, rowsAtStop + 1);
  EXPECT_LT(rows, 20000);
  ExpectEndOfListing("Inbox", rows);
}

TEST_F(RunningListingTest, AClickWhileAListingRunsIsRefusedAndTheListingGoesOn) {
  const HTREEITEM inbox = OpenLargeMailFolder(3000);
  const HTREEITEM other =
      Node({"Accounts", "anna.berg@example.com", "com.microsoft.__Messages", "Sent Items"});
  LRESULT refused = -1;
  HTREEITEM selectedAfter = nullptr;
  WhileWorkerRuns([&] {
    if (Grid()->GetRowCount() < 10) return false;
    Tree()->SelectItem(other);  // the tree selects what was clicked before it reports the click
    refused = Click(other);
    selectedAfter = Tree()->GetSelectedItem();
    return true;
  });
  ListFolder(inbox);
  EXPECT_EQ(refused, 0);
  EXPECT_EQ(selectedAfter, inbox);
  EXPECT_EQ(boxes_.Texts(), (std::vector<WString>{kBusyMessage}));
  EXPECT_EQ(frame_->m_hListedFolder, inbox);
  EXPECT_EQ(Grid()->GetRowCount(), 3000);
  ExpectEndOfListing("Inbox", 3000);
}

// Close after Stop while the worker still reads a calendar entry (whose loop does not look for
// Stop): the worker ends first, and only then go the temporary folder and the row locators.
TEST_F(RunningListingTest, CloseAfterStopEndsTheListingBeforeCleaningUp) {
  OlmFixtureOptions options;
  options.foldersPerAccount = 1;
  options.messagesPerFolder = 1;
  options.calendarEvents = 30000;
  const std::string path = ArchivePath("calendar.olm");
  BuildOlmArchive(path, options);
  OpenArchive(path);
  boxes_.Clear();
  const HTREEITEM calendar = Node({"Local", "Calendar"});

  bool closed = false;
  boxes_.QueueAnswer(IDYES);  // the stop question
  boxes_.QueueAnswer(IDYES);  // the close question
  WhileWorkerRuns([&] {
    if (Grid()->GetRowCount() < 10) return false;
    frame_->OnStop();
    frame_->OnClose();
    closed = true;
    return true;
  });
  EXPECT_EQ(Click(calendar), 1);
  ASSERT_TRUE(PumpUntil([&] { return closed; }, std::chrono::minutes(2)));

  EXPECT_FALSE(frame_->IsWorkerAlive());
  EXPECT_EQ(exitCode_, 0);
  // The calendar entry was read to its end, and its summary came before the closing line.
  EXPECT_EQ(Grid()->GetRowCount(), 30000);
  const std::vector<WString> lines = LogLines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2],
            u"Calendar [30000] Items found. Click on emails items to see preview.");
  EXPECT_EQ(lines.back(), u"Application has been closed.");
  EXPECT_TRUE(frame_->m_itemLocators.empty());
  EXPECT_FALSE(
      std::filesystem::exists(std::filesystem::path(TempBase().ToUtf8()) / "ZelqorQUILLONTmpv2"));
}

}  // namespace
