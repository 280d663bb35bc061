#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "app/shell/CaptionBar.h"
#include "app/shell/RibbonStatusBar.h"
#include "app/tree/XHtmlTree.h"
#include "app/viewer/BrevindListCtrl.h"
#include "support/ReadGate.h"
#include "tools/fixture/ZipWriter.h"

namespace {

constexpr char16_t kDoneMessage[] =
    u"Scanning process completed for selected olm file, click on folder to see email items.";
constexpr char16_t kBusyMessage[] = u"Please stop the running process to continue the process.";
constexpr char16_t kNoEntriesMessage[] = u"No archive item is present in the selected olm file.";
constexpr char16_t kStopQuestion[] = u"Are you sure to stop the running process?";

class ScanWorkerTest : public EngineFrameTest {
 protected:
  std::string Archive(const std::vector<std::string>& names) {
    const std::string path = (scratch_.Path() / "archive.olm").string();
    ZipWriter zip(path);
    for (const auto& name : names) {
      const bool folder = !name.empty() && name.back() == '/';
      zip.Add({.name = name,
               .content = folder ? "" : "<emails/>",
               .versionNeeded = 45,
               .flags = 0x0800,
               .zip64 = true});
    }
    zip.Finish();
    return path;
  }

  // The scan's ending with a warning: text in one warning box and as the log's third line, no
  // tree, the caption back to the product's title, no gauge and the busy flag cleared.
  void ExpectEndedWithWarning(const WString& text) {
    ASSERT_EQ(boxes_.Calls().size(), 1u);
    EXPECT_EQ(boxes_.Calls()[0].text, text);
    EXPECT_EQ(boxes_.Calls()[0].caption, kProductTitle);
    EXPECT_EQ(boxes_.Calls()[0].style, MB_OK | MB_ICONWARNING);
    const auto lines = LogLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], text);
    EXPECT_EQ(frame_->GetFolderTree()->GetCount(), 0u);
    EXPECT_EQ(frame_->GetCaptionBar()->GetText(), kProductTitle);
    EXPECT_FALSE(frame_->GetProgressGauge()->IsShown());
    EXPECT_EQ(theApp.IsProcessRunning(), 0);
  }
};

TEST_F(ScanWorkerTest, FolderEntriesBecomeTheTreeWithIconsIndexesAndChecks) {
  const std::string path = Archive({
      "Local/",                                    // 0
      "Local/Inbox/",                              // 1
      "Local/Inbox/message_00000.xml",             // 2: an item file
      "Local/Inbox/com.microsoft.__Attachments/",  // 3: attachments
      "Local/INBOX/",                              // 4: another node, same icon
      "Work/Sent Items/",                          // 5: before its parent's own entry
      "Work/",                                     // 6: adds nothing
      "mimetype",                                  // 7: no "/"
      "_rels/.rels",                               // 8
      "Local//Notes/",                             // 9: doubled separator
      "/Local/Inbox/",                             // 10: leading separator, nothing new
      "Local/Report.XML/",                         // 11: upper case is not excluded
      "Local/archive.xml.d/",                      // 12: ".xml" anywhere excludes
      "Local/Inbox/readme.txt",                    // 13: a file that passes becomes a node
      "Accounts/ünïcode@example.com/com.microsoft.__Messages/Junk E-mail/",  // 14
  });
  OpenArchive(path);
  const std::vector<std::string> expected = {
      path + " 0 0 x",  // smart check: every child is checked
      "  Local 10 0 x",
      "    Inbox 3 1 x",
      "      readme.txt 10 13 x",
      "    INBOX 3 4 x",
      "    Notes 5 9 x",
      "    Report.XML 10 11 x",
      "  Work 10 5 x",
      "    Sent Items 7 5 x",
      "  Accounts 10 14 x",
      "    ünïcode@example.com 10 14 x",
      "      com.microsoft.__Messages 10 14 x",
      "        Junk E-mail 14 14 x",
  };
  EXPECT_EQ(FolderTreeLines(), expected);
  CXHtmlTree* tree = frame_->GetFolderTree();
  EXPECT_TRUE(tree->IsExpanded(tree->GetChildItem(tree->GetRootItem())));

  EXPECT_EQ(theApp.IsProcessRunning(), 0);
  EXPECT_FALSE(frame_->GetProgressGauge()->IsShown());
  EXPECT_EQ(frame_->GetCaptionBar()->GetText(), u"Click on folder to see emails.");
  const auto lines = LogLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], WString::FromUtf8(path) + u" File is selected for scanning....");
  EXPECT_EQ(lines[1].Left(42), u"Zelqor Quillon Converter process starts.  ");
  EXPECT_EQ(lines[1].GetLength(), 42 + 24);  // "Mar-05-2021(02-07-09-PM)"
  EXPECT_EQ(lines[2],
            u"Scanning process completed for selected file, click on folder to see email items.");
  ASSERT_EQ(boxes_.Calls().size(), 1u);
  EXPECT_EQ(boxes_.Calls()[0].text, kDoneMessage);
  EXPECT_EQ(boxes_.Calls()[0].caption, kProductTitle);
  EXPECT_EQ(boxes_.Calls()[0].style, MB_OK | MB_ICONINFORMATION);
}

TEST_F(ScanWorkerTest, NodesKeepOnlyTheLowHalfOfLargeEntryIndexes) {
  CXHtmlTree* tree = frame_->GetFolderTree();
  tree->InsertItem(u"root", 0, 0, TVI_ROOT, TVI_LAST);
  EXPECT_EQ(frame_->AddFolderPathToTree(u"Local/Calendar/", 0x100000005ULL), 1);
  EXPECT_EQ(frame_->AddFolderPathToTree(u"Local/Calendar/", 7), 1);
  EXPECT_EQ(FolderTreeLines(),
            (std::vector<std::string>{"root 0 0 x", "  Local 10 5 x", "    Calendar 1 5 x"}));
  EXPECT_EQ(frame_->FindChildItem(u"local", tree->GetRootItem()), nullptr);
}

TEST_F(ScanWorkerTest, BusyOrMissingArchiveRefusesAndChangesNothing) {
  frame_->GetLogList()->InsertItem(0, u"earlier line");
  theApp.SetProcessRunning(1);
  frame_->OnOpenArchive();  // refuses before any dialog
  theApp.SetProcessRunning(0);

  // A worker that is still alive after Stop keeps the next Open out too.
  std::atomic<bool> release{false};
  ASSERT_TRUE(frame_->StartWorkerThread([&](CMainFrame*) {
    while (!release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }));
  frame_->OnOpenArchive();
  release.store(true);
  WaitForWorker();

  const std::string path = Archive({"Local/"});
  OpenArchive(path, [&] { std::filesystem::remove(path); });
  EXPECT_EQ(boxes_.Texts(),
            (std::vector<WString>{kBusyMessage, kBusyMessage,
                                  u"Please select valid file path to start process."}));
  EXPECT_EQ(LogLines(), std::vector<WString>{u"earlier line"});
  EXPECT_EQ(theApp.IsProcessRunning(), 0);
}

TEST_F(ScanWorkerTest, ScanFailureClearsBusyHidesProgressAndBuildsNoTree) {
  const std::string path = (scratch_.Path() / "empty.olm").string();
  WriteFileBytes(path, "");
  frame_->GetFolderTree()->InsertItem(u"previous archive", 0, 0, TVI_ROOT, TVI_LAST);
  OpenArchive(path);
  EXPECT_EQ(boxes_.Texts(), std::vector<WString>{u"file size zero .returning......."});
  EXPECT_EQ(frame_->GetFolderTree()->GetCount(), 0u);
  EXPECT_EQ(theApp.IsProcessRunning(), 0);
  EXPECT_FALSE(frame_->GetProgressGauge()->IsShown());
  EXPECT_EQ(frame_->GetCaptionBar()->GetText(), WString::FromUtf8(path));
  EXPECT_EQ(LogLines().size(), 2u);  // no completion line
}

// Files that hold no archive entry: text, random bytes, a ZIP without entries. The user is told
// so with a warning; no tree, progress or busy flag is left, the caption shows the product's
// title again and the file is not kept open.
TEST_F(ScanWorkerTest, AFileWithoutEntriesSaysSoAndLeavesNoTree) {
  std::string random(64 * 1024, '\0');
  std::mt19937 bytes(21);
  for (char& c : random) c = static_cast<char>(bytes());
  ASSERT_EQ(random.find("PK\x03\x04"), std::string::npos);
  const struct {
    const char* name;
    std::string content;
  } files[] = {
      {"notes.olm", "Dear diary,\nno mail today.\n"},
      {"random.olm", random},
      {"empty-zip.olm", std::string("PK\x05\x06", 4) + std::string(18, '\0')},
  };
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    const std::string path = (scratch_.Path() / file.name).string();
    WriteFileBytes(path, file.content);
    frame_->GetFolderTree()->InsertItem(u"previous archive", 0, 0, TVI_ROOT, TVI_LAST);
    boxes_.Clear();
    OpenArchive(path);
    ExpectEndedWithWarning(kNoEntriesMessage);
    if (HasFatalFailure()) return;
    EXPECT_EQ(boxes_.Calls()[0].owner, static_cast<MessageTarget*>(frame_));
    EXPECT_EQ(LogLines()[0], WString::FromUtf8(path) + u" File is selected for scanning....");
    EXPECT_FALSE(frame_->m_itemReader.m_archive.m_file.IsOpen());
  }
}

// Stopped while the scanner still reads, a scan that found nothing keeps the designed ending:
// the root alone and the completion texts.
TEST_F(ScanWorkerTest, AStoppedScanWithoutEntriesStillReportsCompletion) {
  // Long enough to read that Stop comes before the end; a hole costs no disk.
  const std::string path = (scratch_.Path() / "hole.olm").string();
  WriteFileBytes(path, "not an archive");
  std::filesystem::resize_file(path, std::uint64_t{1} << 30);
  WhileWorkerRuns([this] {
    if (theApp.IsProcessRunning() == 0) return false;
    frame_->OnStop();
    return true;
  });
  OpenArchive(path);
  EXPECT_EQ(boxes_.Texts(), (std::vector<WString>{kStopQuestion, kDoneMessage}));
  EXPECT_EQ(FolderTreeLines(), std::vector<std::string>{path + " 0 0 -"});
  EXPECT_EQ(frame_->GetCaptionBar()->GetText(), u"Click on folder to see emails.");
  EXPECT_EQ(theApp.IsProcessRunning(), 0);
}

// Close after Stop while the scan's first pass waits for a read: from the close answer on, the
// pass reads nothing more, the stopped scan shows neither its completion nor a failure, and the
// process ends once the worker has.
TEST_F(ScanWorkerTest, CloseAfterStopEndsTheScanAtItsNextReadWithoutABox) {
  std::vector<std::string> names = {"Local/", "Local/Inbox/"};
  for (int i = 0; i < 5000; ++i)
    names.push_back("Local/Inbox/message_" + std::to_string(i) + ".xml");
  const std::string path = Archive(names);
  std::optional<ReadGate> gate;
  CloseSequence sequence(frame_, [&] {
    sequence.Add("read released");
    gate->Release();
  });
  gate.emplace(path, [&](const char* event) { sequence.Add(event); });
  WhileWorkerRuns([&] {
    if (!gate->IsHolding()) return false;
    frame_->OnStop();
    frame_->OnClose();
    return true;
  });
  OpenArchive(path);

  EXPECT_EQ(sequence.Events(),
            (std::vector<std::string>{"read held", "box: Are you sure to stop the running process?",
                                      "box: Do you want to close the application?", "read released",
                                      "exit"}));
  EXPECT_TRUE(FolderTreeLines().empty());
  const auto lines = LogLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2], u"Application has been closed.");
  EXPECT_TRUE(frame_->m_itemReader.m_archive.m_entries.empty());
  EXPECT_FALSE(frame_->m_itemReader.m_archive.m_file.IsOpen());
}

// A disk that fails while the scan reads it: the user is told which archive and why, in a
// warning and the log; no tree, progress or busy flag is left, and the file is closed, so that
// another program can lock it.
TEST_F(ScanWorkerTest, AnArchiveThatCannotBeReadIsToldAndLeftUnlocked) {
  const std::string path = Archive({"Local/", "Local/Inbox/", "Local/Inbox/message_0.xml"});
  const WString text =
      u"The archive " + WString::FromUtf8(path) + u" could not be read: Input/output error.";
  frame_->GetFolderTree()->InsertItem(u"previous archive", 0, 0, TVI_ROOT, TVI_LAST);
  {
    ReadGate gate(path, ReadGate::FailingReads{.first = 1, .count = 1});
    OpenArchive(path);
    EXPECT_EQ(gate.FailedCount(), 1u);
  }
  ExpectEndedWithWarning(text);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(frame_->m_itemReader.m_archive.m_entries.empty());
  File other;
  EXPECT_TRUE(other.OpenReadExclusive(WString::FromUtf8(path)));
  other.Close();

  // Once the disk reads again, the same archive opens as any other.
  boxes_.Clear();
  OpenArchive(path);
  EXPECT_EQ(boxes_.Texts(), std::vector<WString>{kDoneMessage});
  EXPECT_EQ(frame_->m_itemReader.m_archive.m_entries.size(), 3u);
}

// A named pipe passes the dialog's tests (its name ends in .olm and it exists); the scan must
// end with the open failure instead of a worker that waits for a writer forever.
TEST_F(ScanWorkerTest, ANamedPipeChosenAsTheArchiveFailsTheScanAtOnce) {
  const std::string path = (scratch_.Path() / "pipe.olm").string();
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  OpenArchive(path);
  EXPECT_EQ(boxes_.Texts(), std::vector<WString>{u"cant open source file......."});
  EXPECT_FALSE(frame_->IsWorkerAlive());
  EXPECT_EQ(theApp.IsProcessRunning(), 0);
}

// Opening a small archive after a large one gives the large index's memory back.
TEST_F(ScanWorkerTest, OpenAfterALargeArchiveKeepsOnlyTheSmallIndex) {
  std::vector<std::string> names;
  for (int i = 0; i < 3000; ++i) names.push_back("Local/f" + std::to_string(i) + ".xml");
  const std::string large = (scratch_.Path() / "large.olm").string();
  std::filesystem::rename(Archive(names), large);
  OpenArchive(large);
  const std::vector<OlmZipEntry>& entries = frame_->m_itemReader.m_archive.m_entries;
  ASSERT_EQ(entries.size(), 3000u);
  OpenArchive(Archive({"Local/", "Local/a.xml"}));
  EXPECT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries.capacity(), 2u);
}

TEST_F(ScanWorkerTest, StopDuringTreeBuildingEndsTheLoopAndStillReportsCompletion) {
  // Enough folders that the tree takes a while to build even without a UI hop per folder.
  constexpr int kFolders = 100000;
  std::vector<std::string> names;
  for (int i = 0; i < kFolders; ++i) names.push_back("Local/Folder " + std::to_string(i) + "/");
  const std::string path = Archive(names);
  // Stop once the tree has started to grow; the question is answered Yes.
  const UINT nodes = StopOnceTheTreeGrows([&] { OpenArchive(path); }, kFolders + 2u);
  EXPECT_GE(nodes, 50u);
  EXPECT_LT(nodes, kFolders + 2u);
  const auto texts = boxes_.Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], kStopQuestion);
  EXPECT_EQ(texts[1], kDoneMessage);
}

// The completion box comes after the completion line and the finished tree.
class OrderRecorder : public MessageBoxRecorder {
 public:
  explicit OrderRecorder(CMainFrame* frame) : frame_(frame) {}
  int Show(HWND owner, const WString& text, const WString& caption, UINT style) override {
    logLinesAtBox = frame_->GetLogList()->GetItemCount();
    nodesAtBox = frame_->GetFolderTree()->GetCount();
    return MessageBoxRecorder::Show(owner, text, caption, style);
  }
  int logLinesAtBox = -1;
  UINT nodesAtBox = 0;

 private:
  CMainFrame* frame_;
};

TEST_F(ScanWorkerTest, LargeRealisticArchiveStaysResponsiveAndEndsWithTheRightTree) {
  const char* accounts[] = {"anna@example.com", "büro@example.de", "ops@example.org"};
  const char* folders[] = {"Inbox",       "Sent Items", "Drafts",        "Deleted Items",
                           "Junk E-mail", "Archive",    "Projekte/2026", "Outbox"};
  const std::string path = (scratch_.Path() / "large.olm").string();
  std::size_t entries = 0;
  {
    ZipWriter zip(path);
    auto add = [&](const std::string& name, const std::string& content) {
      zip.Add(
          {.name = name, .content = content, .versionNeeded = 45, .flags = 0x0800, .zip64 = true});
      ++entries;
    };
    add("Categories.xml", "<categories/>");
    for (const char* account : accounts) {
      const std::string base = std::string("Accounts/") + account + "/com.microsoft.__Messages/";
      add(std::string("Accounts/") + account + "/", "");
      for (const char* folder : folders) {
        add(base + folder + "/", "");
        add(base + folder + "/com.microsoft.__Attachments/", "");
        for (int m = 0; m < 4200; ++m) {
          add(base + folder + "/message_" + std::to_string(m) + ".xml",
              "<emails><email><OPFMessageCopySubject>Subject " + std::to_string(m) +
                  "</OPFMessageCopySubject></email></emails>");
        }
      }
    }
    zip.Finish();
  }
  ASSERT_GT(entries, 100000u);

  OrderRecorder order(frame_);
  SetMessageBoxService(&order);
  order.QueueAnswer(IDNO);  // the Stop question during the scan: go on
  bool sawProgress = false;
  bool sawStopQuestion = false;
  // While the worker runs, the UI thread keeps serving events: the progress shows and the
  // Stop command asks its question.
  WhileWorkerRuns([&] {
    if (frame_->GetProgressGauge()->IsShown()) sawProgress = true;
    if (!sawStopQuestion && theApp.IsProcessRunning() == 1) {
      frame_->OnStop();
      sawStopQuestion = true;
    }
    return false;
  });
  OpenArchive(path);
  SetMessageBoxService(&boxes_);

  EXPECT_TRUE(sawProgress);
  EXPECT_TRUE(sawStopQuestion);
  const auto tree = FolderTreeLines();
  // Root, "Accounts", three accounts with their messages folder and eight folders each
  // ("Projekte/2026" is two nodes).
  EXPECT_EQ(tree.size(), 2u + 3u * (2u + 9u));
  EXPECT_EQ(tree[1], "  Accounts 10 1 x");
  EXPECT_EQ(tree[2], "    anna@example.com 10 1 x");
  EXPECT_EQ(tree[4], "        Inbox 3 2 x");
  const auto texts = order.Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], kStopQuestion);
  EXPECT_EQ(texts[1], kDoneMessage);
  EXPECT_EQ(order.logLinesAtBox, 3);
  EXPECT_EQ(order.nodesAtBox, tree.size());
}

}  // namespace
