/*
 * Tests that SafeFileWriter and WriteUtf16LeFile put bytes under the chosen name only at Commit.
 * An older file keeps its permissions and any symlink to it. A refused, abandoned or failing write
 * leaves the folder's names and the older bytes as they were. Each refusal or failure reports a
 * FileError cause. Names lists the folder, so a test can check that no temporary file is left
 * behind.
 */
#include "platform/SafeFileWriter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"
#include "tools/fixture/ZipWriter.h"

namespace {

namespace fs = std::filesystem;

// Sorted, so the comparisons do not depend on directory iteration order.
std::vector<std::string> Names(const TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& item : fs::directory_iterator(dir.Path())) {
    names.push_back(item.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

WString W(const std::string& s) {
  return WString::FromUtf8(s);
}

TEST(SafeFileWriter, WritesTheBytesInPiecesOfAnySizeAndLeavesOnlyTheChosenName) {
  TempDir dir;
  // Small pieces, then one larger than the writer's queue, then small ones again.
  std::string expected;
  SafeFileWriter writer;
  ASSERT_TRUE(writer.Open(W(dir.File("snap shot.bin"))));
  for (int i = 0; i < 1000; ++i) expected += std::to_string(i) + ",";
  expected += std::string(3 << 20, 'x');
  expected += "tail";
  for (std::size_t at = 0; at < expected.size();) {
    // Pieces are 7 bytes while at < 3000. At 3003, the first multiple of 7 past 3000, one 3 MiB
    // piece is taken. The last 891 of the 3149622 bytes then go one at a time.
    const std::size_t piece = at < 3000 ? 7 : (at < (3u << 20) ? (3u << 20) : 1);
    const std::string_view part = std::string_view(expected).substr(at, piece);
    ASSERT_TRUE(writer.Write(part));
    // Advances by the piece's real size, because substr clamps at the end of the string.
    at += part.size();
  }
  EXPECT_FALSE(fs::exists(dir.File("snap shot.bin")));  // nothing under the chosen name yet
  ASSERT_TRUE(writer.Commit());
  EXPECT_EQ(ReadFileBytes(dir.File("snap shot.bin")), expected);
  EXPECT_EQ(Names(dir), std::vector<std::string>{"snap shot.bin"});
}

TEST(SafeFileWriter, ReplacesAnOlderFileKeepingItsPermissionsAndWritesThroughALink) {
  TempDir dir;
  WriteFileBytes(dir.File("old.bin"), "older content, longer than the new one");
  ::chmod(dir.File("old.bin").c_str(), 0640);
  fs::create_symlink("old.bin", dir.File("link.bin"));

  // Writing through the link keeps the link and replaces the target's content. The result is
  // exactly the six new bytes, so none of the longer older content remains.
  ASSERT_TRUE(WriteUtf16LeFile(W(dir.File("link.bin")), u"new", false));
  EXPECT_TRUE(fs::is_symlink(dir.File("link.bin")));
  EXPECT_EQ(ReadFileBytes(dir.File("old.bin")), std::string("n\0e\0w\0", 6));
  struct stat st {};
  ASSERT_EQ(::stat(dir.File("old.bin").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"link.bin", "old.bin"}));
}

TEST(SafeFileWriter, AnAbandonedOrRefusedFileLeavesTheFolderAsItWas) {
  TempDir dir;
  WriteFileBytes(dir.File("keep.bin"), "keep");
  {
    SafeFileWriter writer;
    ASSERT_TRUE(writer.Open(W(dir.File("keep.bin"))));
    // The write is never committed, so the writer's destruction must leave keep.bin as it was.
    writer.Write("half");
  }  // never committed
  fs::create_directory(dir.File("folder"));
  SafeFileWriter writer;
  EXPECT_FALSE(writer.Open(W(dir.File("missing/x.bin"))));
  EXPECT_FALSE(writer.Open(W(dir.File("folder"))));
  EXPECT_FALSE(writer.Open(WString()));
  // The failed Opens above leave nothing open, so Commit fails.
  EXPECT_FALSE(writer.Commit());  // nothing open
  EXPECT_EQ(ReadFileBytes(dir.File("keep.bin")), "keep");
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"folder", "keep.bin"}));
}

// A write that the system refuses half way (the file-size limit stands in for a full disk):
// the save reports failure, the older file keeps every byte and no partial file remains.
TEST(SafeFileWriter, AFailingWriteNeverDestroysTheOlderFile) {
  TempDir dir;
  const std::string older(100000, 'o');
  WriteFileBytes(dir.File("report.html"), older);
  // EXPECT_EXIT runs the block in a child process, so the 60000-byte limit binds only there.
  // 200000 units are 400000 bytes plus the mark. Exit code 0 means the save reported failure.
  EXPECT_EXIT(
      {
        LimitFileSize(60000);
        std::_Exit(WriteUtf16LeFile(W(dir.File("report.html")), std::u16string(200000, u'n'), true)
                       ? 1
                       : 0);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(ReadFileBytes(dir.File("report.html")), older);
  EXPECT_EQ(Names(dir), std::vector<std::string>{"report.html"});
}

TEST(SafeFileWriter, Utf16LeFilesWithAndWithoutByteOrderMark) {
  TempDir dir;
  struct Case {
    std::u16string text;
    bool byteOrderMark;
    std::string bytes;
  };
  // More units than one encoding step, so the steps join without a gap.
  const std::u16string longText = std::u16string(70000, u'a') + u"\u00E9";
  std::string longBytes;
  for (int i = 0; i < 70000; ++i) longBytes += std::string("a\0", 2);
  longBytes += "\xE9";
  longBytes.push_back('\0');
  const Case cases[] = {
      {u"", false, ""},
      {u"", true, "\xFF\xFE"},
      {u"A\u20AC\r\n", false, std::string("A\0\xAC\x20\r\0\n\0", 8)},
      {u"\U0001F600", true, std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6)},
      {longText, false, longBytes},
  };
  for (const Case& c : cases) {
    // The same t.txt is rewritten for each case, including empty and shorter texts after longer
    // ones.
    ASSERT_TRUE(WriteUtf16LeFile(W(dir.File("t.txt")), c.text, c.byteOrderMark));
    EXPECT_EQ(ReadFileBytes(dir.File("t.txt")), c.bytes) << c.text.size();
  }
}

// Why a save failed, as the log's failure text names it; a file that another opener holds
// locked (the archive being read) is in use and is never replaced.
TEST(SafeFileWriter, ARefusedOpenOrFailedWriteTellsWhy) {
  TempDir dir;
  WriteFileBytes(dir.File("plain"), "x");
  WriteFileBytes(dir.File("in-use.olm"), "archive");
  fs::create_directory(dir.File("folder"));
  File holder;
  // Held exclusively, so Open on this file must fail with kSharingViolation and leave the
  // archive's bytes untouched.
  ASSERT_TRUE(holder.OpenReadExclusive(W(dir.File("in-use.olm"))));
  const struct {
    std::string path;
    FileError cause;
  } cases[] = {
      {dir.File("missing/x.txt"), FileError::kBadPath},
      {dir.File("plain/x.txt"), FileError::kBadPath},
      {dir.File("folder"), FileError::kAccessDenied},
      {"/dev/null", FileError::kAccessDenied},
      {dir.File("in-use.olm"), FileError::kSharingViolation},
      {"", FileError::kBadPath},
  };
  for (const auto& c : cases) {
    SafeFileWriter writer;
    EXPECT_FALSE(writer.Open(W(c.path))) << c.path;
    EXPECT_EQ(writer.GetError(), c.cause) << c.path;
  }
  holder.Close();
  EXPECT_EQ(ReadFileBytes(dir.File("in-use.olm")), "archive");

  SafeFileWriter writer;
  // Once the holder has closed the file, the same path opens without error.
  ASSERT_TRUE(writer.Open(W(dir.File("in-use.olm"))));
  EXPECT_EQ(writer.GetError(), FileError::kNone);
  {
    ScopedFileSizeLimit full(1000);
    // The write's own result is ignored; the failure must surface at the latest by Commit.
    writer.Write(std::string(1 << 21, 'n'));
    EXPECT_FALSE(writer.Commit());
  }
  EXPECT_EQ(writer.GetError(), FileError::kGeneric);  // "file too large" has no cause of its own
  // The failed commit leaves the original bytes in place.
  EXPECT_EQ(ReadFileBytes(dir.File("in-use.olm")), "archive");
}

}  // namespace
