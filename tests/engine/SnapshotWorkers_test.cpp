/*
 * Drives the main frame's snapshot save and load commands end to end through the EngineFrameTest
 * fixture. A recording file picker supplies each dialog's answer, the command runs, and
 * WaitForWorker holds until its work is done before anything is checked. Archives come from
 * fixture builders, a zip writer or the sample archive. Snapshots come from the frame's own save
 * or from SaveSnapshot and the format's encoders called directly. Checks compare the frame's
 * index, folder tree, grid rows, log lines, boxes, busy flag and open descriptors with what the
 * scan produced or what each failure must leave.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "app/grid/BrevindGridCtrl.h"
#include "app/shell/CaptionBar.h"
#include "app/tree/XHtmlTree.h"
#include "archive/OlmMessages.h"
#include "archive/SnapshotFormat.h"
#include "platform/File.h"
#include "platform/ui/FilePickers.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"
#include "support/SampleArchive.h"
#include "tools/fixture/OlmArchiveBuilder.h"
#include "tools/fixture/ZipWriter.h"

namespace {

// Box and log texts the frame must produce, compared verbatim; kFilter is checked against both the
// save and the open dialog's filter.
constexpr char16_t kBusyMessage[] = u"Please stop the running process to continue the process.";
constexpr char16_t kSavedMessage[] = u"Saving of Snapshot has been completed successfully.";
constexpr char16_t kLoadedMessage[] = u"Loading snapshot process completed.";
constexpr char16_t kLoadFailed[] = u"Failed to open snapshot file to load recovery snapshot.";
constexpr char16_t kSaveFailed[] = u"Failed to write snapshot file to save recovery snapshot.";
constexpr char16_t kFilter[] = u".ZelqorOLM Files (*.OLMKOVRIN)|*OLMKOVRIN";
// "Mar-05-2021(02-07-09-PM)"
constexpr int kStampLength = 24;

// The open mode of the frame's archive file, read from the system's table of open files.
std::optional<int> OpenFlagsOf(const std::string& path) {
  // Each entry under /proc/self/fd is a symlink to the file that descriptor has open, so matching
  // its target against the path finds a descriptor of that file; the first match wins.
  for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    // A link that cannot be read sets ec and yields an empty path, which does not match and is
    // skipped.
    if (std::filesystem::read_symlink(fd.path(), ec) != path) continue;
    std::ifstream info("/proc/self/fdinfo/" + fd.path().filename().string());
    std::string key;
    // fdinfo holds whitespace-separated keys and values; the value after "flags:" is the open
    // flags in octal, so parsing in base 8 gives bits comparable with the O_ constants.
    while (info >> key) {
      if (key == "flags:") {
        std::string octal;
        info >> octal;
        return static_cast<int>(std::strtol(octal.c_str(), nullptr, 8));
      }
    }
  }
  // No descriptor refers to the path; callers use this to prove a file was closed.
  return std::nullopt;
}

class SnapshotWorkersTest : public EngineFrameTest {
 protected:
  void SetUp() override {
    EngineFrameTest::SetUp();
    // Every dialog is then answered from the recorder's queue; the service it replaced is kept for
    // TearDown.
    previousPickers_ = SetFilePickerService(&pickers_);
  }
  void TearDown() override {
    // The base fixture tears down first, while the recorder is still installed; only then is the
    // earlier picker service put back.
    EngineFrameTest::TearDown();
    SetFilePickerService(previousPickers_);
  }

  // Builds a path under the fixture's scratch directory.
  std::string File(const std::string& name) const { return (scratch_.Path() / name).string(); }
  // Writes a zip with one entry per name, each holding "<emails/>". The path is always
  // archive.olm, so each call overwrites the archive of the call before.
  std::string FolderArchive(const std::vector<std::string>& names) {
    const std::string path = File("archive.olm");
    ZipWriter zip(path);
    for (const auto& name : names) zip.Add({.name = name, .content = "<emails/>"});
    zip.Finish();
    return path;
  }
  // The answer is queued before the command runs, as the picker is asked during it; the wait lets
  // the save finish writing, logging and showing its box before the test looks.
  void Save(const std::string& snapshot) {
    pickers_.QueueAnswer(WString::FromUtf8(snapshot));
    frame_->OnSaveSnapshot();
    WaitForWorker();
  }
  void Load(const std::string& snapshot) {
    pickers_.QueueAnswer(WString::FromUtf8(snapshot));
    frame_->OnLoadSnapshot();
    WaitForWorker();
  }
  // The frame's live index; callers copy it when they need its value from before a later load
  // rebuilds it.
  const std::vector<OlmZipEntry>& Entries() const {
    return frame_->m_itemReader.m_archive.m_entries;
  }
  // Scans the archive, saves its snapshot and loads it again over a cleared state; the index
  // and the tree must come back identical.
  void ExpectRoundTrip(const std::string& archive) {
    OpenArchive(archive);
    // Copies rather than references, since the load below rebuilds the index in place.
    const std::vector<OlmZipEntry> scanned = Entries();
    const std::vector<std::string> scannedTree = FolderTreeLines();
    // More than the root line, so an empty tree can't pass as restored.
    ASSERT_GT(scannedTree.size(), 1u);
    Save(File("round.OLMKOVRIN"));
    // Tree, index, selected path and boxes are all cleared, so each must be restored by the load
    // itself rather than survive from the scan.
    frame_->ClearFolderTree();
    frame_->m_itemReader.m_archive.m_entries.clear();
    g_strSelectedOlmPath.clear();
    boxes_.Clear();
    Load(File("round.OLMKOVRIN"));
    EXPECT_EQ(boxes_.Texts(), std::vector<WString>{kLoadedMessage});
    EXPECT_TRUE(Entries() == scanned);
    EXPECT_EQ(FolderTreeLines(), scannedTree);
    EXPECT_EQ(g_strSelectedOlmPath, WString::FromUtf8(archive));
    // The load must reopen the archive read-only. O_ACCMODE keeps only the access mode; the -1
    // used when no descriptor exists keeps every bit set, so a closed archive never equals
    // O_RDONLY, which is zero.
    EXPECT_EQ(OpenFlagsOf(archive).value_or(-1) & O_ACCMODE, O_RDONLY);
  }

  std::vector<std::string> EveryFolderListed();

  // Answers every file dialog from queued answers and records each request for the checks.
  FilePickerRecorder pickers_;
  // The service installed before SetUp, restored by TearDown.
  FilePickerService* previousPickers_ = nullptr;
};

TEST_F(SnapshotWorkersTest, SaveThenLoadRestoresIndexAndTreeOfAGeneratedArchive) {
  OlmFixtureOptions options;
  // 2 accounts of 5 folders with 40 messages each: 400 messages, each with one attachment.
  options.accounts = 2;
  options.foldersPerAccount = 5;
  options.messagesPerFolder = 40;
  options.attachmentsPerMessage = 1;
  options.attachmentSize = 100;
  options.bodySize = 100;
  BuildOlmArchive(File("generated.olm"), options);
  ExpectRoundTrip(File("generated.olm"));
}

TEST_F(SnapshotWorkersTest, SaveThenLoadRestoresTheSampleArchive) {
  SKIP_WITHOUT_SAMPLE_ARCHIVE();
  // Copied into scratch, so the shared sample is never opened or written in place.
  std::filesystem::copy_file(SampleArchivePath(), File("outlook_example.olm"));
  ExpectRoundTrip(File("outlook_example.olm"));
}

TEST_F(SnapshotWorkersTest, SaveThenLoadRestoresAHundredThousandMessageArchive) {
  // 2 accounts × 10 folders × 5000 messages gives the 100000 asserted below; every other item kind
  // is turned off.
  OlmFixtureOptions options;
  options.accounts = 2;
  options.foldersPerAccount = 10;
  options.messagesPerFolder = 5000;
  options.bodySize = 50;
  options.contacts = 0;
  options.groups = 0;
  options.calendarEvents = 0;
  options.notes = 0;
  const OlmFixtureSummary summary = BuildOlmArchive(File("large.olm"), options);
  ASSERT_EQ(summary.messages, 100000u);
  ExpectRoundTrip(File("large.olm"));
}

// The rows of every folder, as a click lists them, with their locators, depth first.
std::vector<std::string> SnapshotWorkersTest::EveryFolderListed() {
  std::vector<std::string> rows;
  CXHtmlTree* tree = frame_->GetFolderTree();
  // An explicit stack starting at the root: a node's children are pushed before it is clicked, and
  // as the last pushed is popped first, siblings are visited last to first.
  std::vector<HTREEITEM> pending = {tree->GetRootItem()};
  while (!pending.empty()) {
    HTREEITEM node = pending.back();
    pending.pop_back();
    for (HTREEITEM c = tree->GetChildItem(node); c != nullptr; c = tree->GetNextSiblingItem(c)) {
      pending.push_back(c);
    }
    // Clicks the node's label as the user would; the wait lets any work the click started finish
    // before the grid is read.
    SendMessage(frame_, WM_TREE_ITEM_CLICKED, TVHT_ONITEMLABEL, reinterpret_cast<LPARAM>(node));
    WaitForWorker();
    // A header line per folder keeps the rows of different folders apart, so a row that moves to
    // another folder changes the result.
    rows.push_back("folder " + tree->GetItemText(node).ToUtf8());
    for (int id = 0; id < frame_->m_pItemGrid->GetRowCount(); ++id) {
      const GridRow row = *frame_->m_pItemGrid->FindRowByID(id);
      std::string line;
      // Each cell adds its text and image index; the locator's entry index and element ordinal end
      // the line, so rows that look alike but point at different items still differ.
      for (const GridCell& cell : row.cells) {
        line += cell.text.ToUtf8() + "|" + std::to_string(cell.image) + "|";
      }
      // A row's data holds the locator the frame attached to it.
      const auto* locator = reinterpret_cast<const OlmItemLocator*>(row.data);
      rows.push_back(line + std::to_string(locator->entryIndex) + "|" +
                     std::to_string(locator->elementOrdinal));
    }
  }
  return rows;
}

// After a load, a click on any folder lists what it listed after the scan (the sample archive
// too, where the build has it).
TEST_F(SnapshotWorkersTest, ListingAfterALoadShowsTheRowsOfTheScan) {
  OlmFixtureOptions options;
  // A small archive with every item kind, so folders of contacts, groups, events and notes are
  // listed as well as mail.
  options.accounts = 2;
  options.foldersPerAccount = 3;
  options.messagesPerFolder = 8;
  options.attachmentsPerMessage = 1;
  options.attachmentSize = 100;
  options.contacts = 6;
  options.groups = 2;
  options.calendarEvents = 5;
  options.notes = 4;
  BuildOlmArchive(File("listed.olm"), options);
  std::vector<std::string> archives = {File("listed.olm")};
  // An empty reason means the sample archive is available in this build.
  if (MissingSampleReason().empty()) {
    std::filesystem::copy_file(SampleArchivePath(), File("sample.olm"));
    archives.push_back(File("sample.olm"));
  }
  for (const std::string& archive : archives) {
    SCOPED_TRACE(archive);
    OpenArchive(archive);
    const std::vector<std::string> scanned = EveryFolderListed();
    // A floor on the row count, so two nearly empty listings can't match trivially.
    ASSERT_GT(scanned.size(), 40u);
    Save(archive + ".OLMKOVRIN");
    // An unrelated archive is opened between save and load, so any row the load fails to rebuild
    // would come from it and differ.
    OpenArchive(FolderArchive({"Other/"}));
    Load(archive + ".OLMKOVRIN");
    EXPECT_EQ(EveryFolderListed(), scanned);
  }
}

// The save's dialog, log lines and box, and the file it leaves.
TEST_F(SnapshotWorkersTest, SaveLogsAsksForANameAndWritesTheSnapshot) {
  const std::string archive = FolderArchive({"Local/", "Local/Inbox/", "Local/Inbox/a.xml"});
  OpenArchive(archive);
  // Only lines the save adds are checked, counted from here.
  const std::size_t linesBefore = LogLines().size();
  boxes_.Clear();
  Save(File("mine"));  // the picker adds the extension

  const std::vector<SaveFileRequest> requests = pickers_.SaveFileRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].defaultExtension, u"OLMKOVRIN");
  EXPECT_EQ(requests[0].filter, kFilter);
  EXPECT_TRUE(requests[0].overwritePrompt);
  const std::vector<WString> lines = LogLines();
  ASSERT_EQ(lines.size(), linesBefore + 2);
  // The first line is the chosen path plus fixed text, then a 24-character stamp; checking the
  // prefix and the total length avoids comparing the time itself.
  const WString saving =
      WString::FromUtf8(File("mine.OLMKOVRIN")) + u" file is saving for snapshot.    ";
  EXPECT_EQ(lines[linesBefore].Left(saving.GetLength()), saving);
  EXPECT_EQ(lines[linesBefore].GetLength(), saving.GetLength() + kStampLength);
  // kSavedMessage has 51 characters, so 55 covers it plus its four trailing spaces, and the whole
  // line is 55 + 24 = 79.
  EXPECT_EQ(lines[linesBefore + 1].Left(55), WString(kSavedMessage) + u"    ");
  EXPECT_EQ(lines[linesBefore + 1].GetLength(), 55 + kStampLength);
  ASSERT_EQ(boxes_.Calls().size(), 1u);
  EXPECT_EQ(boxes_.Calls()[0].text, kSavedMessage);
  EXPECT_EQ(boxes_.Calls()[0].caption, kProductTitle);
  EXPECT_EQ(boxes_.Calls()[0].style, MB_OK | MB_ICONINFORMATION);
  EXPECT_EQ(boxes_.Calls()[0].owner, static_cast<MessageTarget*>(frame_));
  // The save clears the busy flag once done.
  EXPECT_EQ(theApp.IsProcessRunning(), 0);

  // Rebuilds the expected bytes with the format's own encoders: a head naming the archive and the
  // entry count, then one record per entry in index order.
  std::string expected;
  EncodeSnapshotHead(expected, WString::FromUtf8(archive), Entries().size());
  for (const OlmZipEntry& entry : Entries()) EncodeSnapshotRecord(expected, entry);
  EXPECT_EQ(ReadFileBytes(File("mine.OLMKOVRIN")), expected);
}

// Refusals and failures of the save: each leaves the busy flag clear and says what the Part
// says, and a failed write never shows success nor leaves a file under the chosen name.
TEST_F(SnapshotWorkersTest, SaveRefusesCancelsAndFailsCleanly) {
  frame_->OnSaveSnapshot();  // no tree yet
  EXPECT_EQ(boxes_.Texts(), std::vector<WString>{u"Please select file to continue the process."});
  // Refused before any dialog is shown.
  EXPECT_TRUE(pickers_.SaveFileRequests().empty());

  OpenArchive(FolderArchive({"Local/", "Local/Inbox/"}));
  // The busy flag is set by hand and cleared right after, so the rest of the test isn't refused.
  theApp.SetProcessRunning(1);
  boxes_.Clear();
  frame_->OnSaveSnapshot();
  EXPECT_EQ(boxes_.Texts(), std::vector<WString>{kBusyMessage});
  theApp.SetProcessRunning(0);

  boxes_.Clear();
  // std::nullopt stands for the user cancelling the dialog.
  pickers_.QueueAnswer(std::nullopt);
  frame_->OnSaveSnapshot();
  WaitForWorker();
  EXPECT_EQ(boxes_.Texts(),
            std::vector<WString>{u"Please select valid file path to save snapshot."});
  EXPECT_EQ(theApp.IsProcessRunning(), 0);

  // A folder that is not there: no message, only the first log line.
  boxes_.Clear();
  const std::size_t lines = LogLines().size();
  // The folder is absent, so the file can't be created.
  Save(File("missing/s.OLMKOVRIN"));
  EXPECT_TRUE(boxes_.Texts().empty());
  EXPECT_EQ(LogLines().size(), lines + 1);
  EXPECT_EQ(theApp.IsProcessRunning(), 0);

  // A full disk half way: the older snapshot stays.
  std::ofstream(File("old.OLMKOVRIN")) << "older";
  boxes_.Clear();
  {
    // Caps the size of files the process may write for this scope, so the write fails partway; the
    // scope closes before the checks, so nothing later is capped.
    ScopedFileSizeLimit full(40);
    Save(File("old.OLMKOVRIN"));
  }
  // The name exists, so the overwrite question shows first, then the failure.
  EXPECT_EQ(boxes_.Texts(),
            (std::vector<WString>{OverwriteQuestion(u"old.OLMKOVRIN"), kSaveFailed}));
  // kSaveFailed has 56 characters, so the last log line starts with it and may carry a stamp after
  // it.
  EXPECT_EQ(LogLines().back().Left(56), kSaveFailed);
  EXPECT_EQ(ReadFileBytes(File("old.OLMKOVRIN")), "older");
  EXPECT_EQ(theApp.IsProcessRunning(), 0);
}

// The load's resets, log lines and box; the log's older lines and the caption stay.
TEST_F(SnapshotWorkersTest, LoadResetsTheWindowsLogsEachStepAndRebuildsTheTree) {
  const std::string archive = FolderArchive({"Local/", "Local/Inbox/", "Local/Inbox/a.xml"});
  // The snapshot names a folder the archive doesn't have, so the tree below can only come from the
  // snapshot.
  std::vector<OlmZipEntry> entries = {{u"Local/", 30, 0, 0}, {u"Local/Sent Items/", 60, 0, 0}};
  ASSERT_EQ(
      SaveSnapshot(WString::FromUtf8(File("s.OLMKOVRIN")), WString::FromUtf8(archive), entries),
      SnapshotSaveResult::kSaved);
  OpenArchive(archive);
  // A stray grid row and locator, so the load's reset of both can be seen.
  frame_->m_pItemGrid->AddRow(GridRow{});
  frame_->m_itemLocators.push_back(new OlmItemLocator{2, OlmItemKind::Message, 0});
  const std::vector<WString> before = LogLines();
  boxes_.Clear();

  Load(File("s.OLMKOVRIN"));
  EXPECT_EQ(FolderTreeLines(), (std::vector<std::string>{archive + " 0 0 x", "  Local 10 0 x",
                                                         "    Sent Items 7 1 x"}));
  EXPECT_EQ(frame_->m_pItemGrid->GetRowCount(), 0);
  EXPECT_TRUE(frame_->m_itemLocators.empty());
  EXPECT_EQ(frame_->GetCaptionBar()->GetText(), u"Click on folder to see emails.");
  EXPECT_FALSE(frame_->m_strPreviewFile.IsEmpty());
  const std::vector<WString> lines = LogLines();
  // Five new lines: the selected-file line with its stamp, then four fixed ones.
  ASSERT_EQ(lines.size(), before.size() + 5);
  // The log's older lines must stay untouched in front.
  EXPECT_TRUE(std::equal(before.begin(), before.end(), lines.begin()));
  const WString selected =
      WString::FromUtf8(File("s.OLMKOVRIN")) + u" file is selected to load snapshot.";
  EXPECT_EQ(lines[before.size()].Left(selected.GetLength()), selected);
  EXPECT_EQ(lines[before.size()].GetLength(), selected.GetLength() + kStampLength);
  EXPECT_EQ(std::vector<WString>(lines.begin() + before.size() + 1, lines.end()),
            (std::vector<WString>{u"Open snapshot file. ", u"Reading snapshot file. ",
                                  u"Displaying folder structure in tree.", kLoadedMessage}));
  EXPECT_EQ(boxes_.Texts(), std::vector<WString>{kLoadedMessage});
  EXPECT_EQ(theApp.IsProcessRunning(), 0);
  // The load's dialog: the same filter as the save's, no default extension, and an existing file
  // required.
  const std::vector<OpenFileRequest> requests = pickers_.OpenFileRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].filter, kFilter);
  EXPECT_TRUE(requests[0].defaultExtension.IsEmpty());
  EXPECT_TRUE(requests[0].fileMustExist);
}

// What a load leaves when the snapshot cannot be used: each case ends with the busy flag clear,
// an empty tree and index, and the archive file closed.
TEST_F(SnapshotWorkersTest, LoadFailuresLeaveEmptyWindowsAndAClearBusyFlag) {
  const std::string archive = FolderArchive({"Local/", "Local/Inbox/"});
  const std::vector<OlmZipEntry> entries = {{u"Local/", 30, 0, 0}};
  SaveSnapshot(WString::FromUtf8(File("good.OLMKOVRIN")), WString::FromUtf8(archive), entries);
  // Bytes of a valid snapshot, from which the broken ones are cut.
  const std::string good = ReadFileBytes(File("good.OLMKOVRIN"));
  // Drops the last three bytes, so the only record ends early.
  std::ofstream(File("cut.OLMKOVRIN"), std::ios::binary) << good.substr(0, good.size() - 3);
  // The count of the one 40-byte record ("Local/") made huge.
  std::ofstream(File("count.OLMKOVRIN"), std::ios::binary)
      << good.substr(0, good.size() - 48) + std::string(8, '\x7F') + good.substr(good.size() - 40);

  // Each case's expected boxes and last log line; all three expect the same failure text.
  struct Case {
    const char* snapshot;
    std::vector<WString> boxes;
    WString lastLogLine;
  };
  const Case cases[] = {
      {"absent.OLMKOVRIN", {kLoadFailed}, kLoadFailed},
      {"cut.OLMKOVRIN", {kLoadFailed}, kLoadFailed},
      {"count.OLMKOVRIN", {kLoadFailed}, kLoadFailed},
  };
  for (const Case& c : cases) {
    // The archive is reopened each time, so the empty tree and index come from the failed load,
    // not from the case before.
    OpenArchive(archive);
    boxes_.Clear();
    Load(File(c.snapshot));
    EXPECT_EQ(boxes_.Texts(), c.boxes) << c.snapshot;
    EXPECT_EQ(LogLines().back(), c.lastLogLine) << c.snapshot;
    EXPECT_EQ(frame_->GetFolderTree()->GetCount(), 0u) << c.snapshot;
    EXPECT_TRUE(Entries().empty()) << c.snapshot;
    // The archive file the scan opened must be closed too.
    EXPECT_FALSE(frame_->m_itemReader.m_archive.m_file.IsOpen()) << c.snapshot;
    EXPECT_EQ(theApp.IsProcessRunning(), 0) << c.snapshot;
  }
}

// A snapshot whose archive cannot be opened: the log line and box name the archive and the
// cause, the caption shows the product's title, the tree and index stay empty and neither file
// stays open. A pipe or a device is refused by its type, never opened or waited on.
TEST_F(SnapshotWorkersTest, LoadOfAnArchiveThatCannotBeOpenedNamesItAndTheCause) {
  const std::string snapshot = File("s.OLMKOVRIN");
  // A named pipe, a directory and /dev/zero: each exists but isn't a regular file.
  ASSERT_EQ(::mkfifo(File("pipe.olm").c_str(), 0600), 0);
  std::filesystem::create_directory(File("folder.olm"));
  WriteFileBytes(File("held.olm"), "an archive another program holds");
  ::File holder;
  // holder keeps held.olm open exclusively for the whole loop, so the load meets a sharing
  // violation.
  ASSERT_TRUE(holder.OpenReadExclusive(WString::FromUtf8(File("held.olm"))));
  const auto name = [](const std::string& path) { return WString::FromUtf8(path); };
  const struct {
    std::string archive;
    WString cause;
  } cases[] = {
      {File("gone.olm"), name(File("gone.olm")) + u" was not found."},
      {File("folder.olm"), u"Access to " + name(File("folder.olm")) + u" was denied."},
      {File("pipe.olm"), u"Access to " + name(File("pipe.olm")) + u" was denied."},
      {"/dev/zero", u"Access to /dev/zero was denied."},
      {File("held.olm"),
       u"Encountered a sharing violation while accessing " + name(File("held.olm")) + u"."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.archive);
    // Each case writes, over the same file, a snapshot with one entry that names the unusable
    // archive.
    ASSERT_EQ(SaveSnapshot(name(snapshot), name(c.archive), {{u"Local/", 30, 0, 0}}),
              SnapshotSaveResult::kSaved);
    // A working archive first, so the checks show the failed load cleared it.
    OpenArchive(FolderArchive({"Local/", "Local/Inbox/"}));
    boxes_.Clear();
    Load(snapshot);
    const WString message = u"Failed to open archive file to load recovery snapshot. " + c.cause;
    ASSERT_EQ(boxes_.Calls().size(), 1u);
    EXPECT_EQ(boxes_.Calls()[0].text, message);
    EXPECT_EQ(boxes_.Calls()[0].caption, kProductTitle);
    EXPECT_EQ(boxes_.Calls()[0].style, MB_OK | MB_ICONINFORMATION);
    const std::vector<WString> lines = LogLines();
    ASSERT_GE(lines.size(), 2u);
    // The failure comes after the snapshot is read, so that step's line sits just before the
    // message.
    EXPECT_EQ(lines[lines.size() - 2], u"Reading snapshot file. ");
    EXPECT_EQ(lines.back(), message);
    EXPECT_EQ(frame_->GetCaptionBar()->GetText(), kProductTitle);
    EXPECT_EQ(frame_->GetFolderTree()->GetCount(), 0u);
    EXPECT_TRUE(Entries().empty());
    EXPECT_FALSE(frame_->m_itemReader.m_archive.m_file.IsOpen());
    // No descriptor may still refer to the snapshot.
    EXPECT_FALSE(OpenFlagsOf(snapshot).has_value()) << "the snapshot is still open";
    EXPECT_EQ(theApp.IsProcessRunning(), 0);
  }
}

// Tries, as each box shows, to open the snapshot for exclusive reading, as another program or
// the user's next load would while the box waits for its answer.
class SnapshotOpenAtEachBox : public MessageBoxRecorder {
 public:
  // Probes at the moment the box would appear, records whether the exclusive open succeeded, then
  // records and answers the box as the base recorder does.
  int Show(HWND owner, const WString& text, const WString& caption, UINT style) override {
    ::File probe;
    snapshotFree.push_back(probe.OpenReadExclusive(snapshot));
    return MessageBoxRecorder::Show(owner, text, caption, style);
  }
  // Path to probe; set by the test before each load.
  WString snapshot;
  // One value per box shown, true when the exclusive open succeeded.
  std::vector<bool> snapshotFree;
};

// Whether the load ends well or not, its box shows with the snapshot closed.
TEST_F(SnapshotWorkersTest, EveryLoadBoxShowsWithTheSnapshotClosed) {
  const WString archive = WString::FromUtf8(FolderArchive({"Local/", "Local/Inbox/"}));
  const WString gone = WString::FromUtf8(File("gone.olm"));
  const std::vector<OlmZipEntry> entries = {{u"Local/", 30, 0, 0}};
  ASSERT_EQ(SaveSnapshot(WString::FromUtf8(File("good.OLMKOVRIN")), archive, entries),
            SnapshotSaveResult::kSaved);
  ASSERT_EQ(SaveSnapshot(WString::FromUtf8(File("gone.OLMKOVRIN")), gone, entries),
            SnapshotSaveResult::kSaved);
  const std::string good = ReadFileBytes(File("good.OLMKOVRIN"));
  // Encoded only for its size, to know where the head ends inside good.
  std::string head;
  EncodeSnapshotHead(head, archive, entries.size());
  // Keeps all of good but its first four bytes, which are replaced.
  WriteFileBytes(File("path.OLMKOVRIN"), std::string("\xFE\xFF\x00\x00", 4) + good.substr(4));
  // Ends three bytes before the head does.
  WriteFileBytes(File("count.OLMKOVRIN"), good.substr(0, head.size() - 3));
  // Ends three bytes short of the whole snapshot.
  WriteFileBytes(File("record.OLMKOVRIN"), good.substr(0, good.size() - 3));

  const struct {
    const char* snapshot;
    WString box;
  } cases[] = {
      {"path.OLMKOVRIN", kLoadFailed},    // the path's length runs past the end
      {"count.OLMKOVRIN", kLoadFailed},   // cut inside the count
      {"record.OLMKOVRIN", kLoadFailed},  // cut inside the record
      {"gone.OLMKOVRIN",                  // names an archive that is not there
       u"Failed to open archive file to load recovery snapshot. " + gone + u" was not found."},
      {"good.OLMKOVRIN", kLoadedMessage},
  };
  // Replaces the fixture's recorder for this loop only; it is put back after the loop.
  SnapshotOpenAtEachBox boxes;
  SetMessageBoxService(&boxes);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.snapshot);
    boxes.Clear();
    boxes.snapshotFree.clear();
    boxes.snapshot = WString::FromUtf8(File(c.snapshot));
    Load(File(c.snapshot));
    EXPECT_EQ(boxes.Texts(), std::vector<WString>{c.box});
    // Exactly one box per load, and the snapshot was free when it showed.
    EXPECT_EQ(boxes.snapshotFree, std::vector<bool>{true});
  }
  SetMessageBoxService(&boxes_);
}

// A read-only snapshot and archive load, and an index without entries gives the root alone.
TEST_F(SnapshotWorkersTest, ReadOnlyFilesLoadAndAnEmptyIndexGivesTheRootOnly) {
  const std::string archive = FolderArchive({"Local/"});
  // An empty entry list.
  SaveSnapshot(WString::FromUtf8(File("empty.OLMKOVRIN")), WString::FromUtf8(archive), {});
  ::chmod(File("empty.OLMKOVRIN").c_str(), 0444);
  ::chmod(archive.c_str(), 0444);
  Load(File("empty.OLMKOVRIN"));
  EXPECT_EQ(boxes_.Texts(), std::vector<WString>{kLoadedMessage});
  EXPECT_EQ(FolderTreeLines(), std::vector<std::string>{archive + " 0 0 -"});
  // Opened read-only, though the file allows nothing else.
  EXPECT_EQ(OpenFlagsOf(archive).value_or(-1) & O_ACCMODE, O_RDONLY);
  // The program wrote neither file.
  struct stat st {};
  ::stat(archive.c_str(), &st);
  // Permission bits still 0444.
  EXPECT_EQ(st.st_mode & 0777, 0444u);
}

TEST_F(SnapshotWorkersTest, CancelledLoadChangesNothing) {
  OpenArchive(FolderArchive({"Local/", "Local/Inbox/"}));
  const std::vector<std::string> tree = FolderTreeLines();
  const std::size_t lines = LogLines().size();
  boxes_.Clear();
  // Cancels the load's dialog.
  pickers_.QueueAnswer(std::nullopt);
  frame_->OnLoadSnapshot();
  WaitForWorker();
  EXPECT_EQ(FolderTreeLines(), tree);
  EXPECT_EQ(LogLines().size(), lines);
  EXPECT_TRUE(boxes_.Texts().empty());
  // Still the two entries scanned from archive.olm: Local/ and Local/Inbox/.
  EXPECT_EQ(Entries().size(), 2u);
}

// While the load's dialog is open its worker is alive, so every work command refuses; while
// the busy flag is set the two snapshot commands refuse too.
class CommandsDuringDialog : public FilePickerService {
 public:
  explicit CommandsDuringDialog(CMainFrame* frame) : frame_(frame) {}
  // Called while the load's dialog is open: fires the three work commands, each of which must
  // refuse with the busy box, then cancels.
  std::optional<WString> PickOpenFile(wxWindow*, const OpenFileRequest&) override {
    frame_->OnOpenArchive();
    frame_->OnSaveSnapshot();
    frame_->OnLoadSnapshot();
    return std::nullopt;
  }
  // The other dialogs are cancelled.
  std::optional<WString> PickSaveFile(wxWindow*, const SaveFileRequest&) override {
    return std::nullopt;
  }
  std::optional<WString> PickFolder(wxWindow*, const FolderRequest&) override {
    return std::nullopt;
  }

 private:
  // Not owned; the test's frame outlives this object.
  CMainFrame* frame_;
};

TEST_F(SnapshotWorkersTest, CommandsAreRefusedWhileTheLoadDialogIsOpenOrWorkRuns) {
  OpenArchive(FolderArchive({"Local/", "Local/Inbox/"}));
  boxes_.Clear();
  CommandsDuringDialog during(frame_);
  SetFilePickerService(&during);
  frame_->OnLoadSnapshot();
  WaitForWorker();
  // Puts the recorder back for the second half.
  SetFilePickerService(&pickers_);
  // One busy box per command fired from inside the dialog.
  EXPECT_EQ(boxes_.Texts(), (std::vector<WString>{kBusyMessage, kBusyMessage, kBusyMessage}));
  // The cancelled load left the index untouched.
  EXPECT_EQ(Entries().size(), 2u);

  boxes_.Clear();
  theApp.SetProcessRunning(1);
  frame_->OnLoadSnapshot();
  frame_->OnSaveSnapshot();
  theApp.SetProcessRunning(0);
  EXPECT_EQ(boxes_.Texts(), (std::vector<WString>{kBusyMessage, kBusyMessage}));
  // The recorder was never asked, so both commands refused before any dialog.
  EXPECT_TRUE(pickers_.OpenFileRequests().empty());
}

TEST_F(SnapshotWorkersTest, StopDuringTheTreeEndsItEarlyWithTheIndexComplete) {
  std::vector<OlmZipEntry> entries;
  for (int i = 0; i < 100000; ++i) {
    // 100000 folders, each its own entry under Local/.
    entries.push_back({WString::FromUtf8("Local/Folder " + std::to_string(i) + "/"), 30, 0, 0});
  }
  const std::string archive = FolderArchive({"Local/"});
  SaveSnapshot(WString::FromUtf8(File("many.OLMKOVRIN")), WString::FromUtf8(archive), entries);
  // 100002 is the node count of a full tree: the root, Local and the 100000 folders; the returned
  // count is compared with it below.
  const UINT nodes = StopOnceTheTreeGrows([&] { Load(File("many.OLMKOVRIN")); }, 100002u);
  // At least 50 nodes were built, but fewer than all of them.
  EXPECT_GE(nodes, 50u);
  EXPECT_LT(nodes, 100002u);
  // The stop cuts only the tree: the index still holds every entry.
  EXPECT_EQ(Entries().size(), 100000u);
  // The stop's question box, then the usual loaded message.
  EXPECT_EQ(boxes_.Texts(),
            (std::vector<WString>{u"Are you sure to stop the running process?", kLoadedMessage}));
  EXPECT_EQ(LogLines().back(), kLoadedMessage);
}

}  // namespace
