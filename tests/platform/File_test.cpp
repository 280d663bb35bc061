/*
 * Tests File against real files: creation that truncates, short reads, reads at an offset, and
 * exclusive opens that keep a second opener out. It also covers exceptions on misuse, refusing a
 * named pipe without blocking, the FileError cause a failed open records, and the texts
 * DescribeFileError builds from a cause and a file name.
 */
#include "platform/File.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <vector>

#include "support/TempDir.h"
#include "tools/fixture/ZipWriter.h"

namespace {

TEST(File, CreatesTruncatesWritesAndReadsBack) {
  TempDir dir;
  // A non-ASCII name shows paths pass through WString::FromUtf8 intact.
  const WString path = WString::FromUtf8(dir.File("données.bin"));
  {
    // The block closes the first File before the same path is created again.
    File f;
    ASSERT_TRUE(f.CreateReadWrite(path));
    f.Write("0123456789", 10);
  }
  File f;
  ASSERT_TRUE(f.CreateReadWrite(path));
  EXPECT_EQ(f.GetLength(), 0u);  // truncated
  f.Write("abcdef", 6);
  f.Close();
  // The same object opens again after Close.
  ASSERT_TRUE(f.OpenReadExclusive(path));
  char buf[16] = {};
  EXPECT_EQ(f.Read(buf, sizeof buf), 6u);  // short read at the end of the file
  EXPECT_STREQ(buf, "abcdef");
  char tail[16] = {};
  // ReadAt reads from its own offset even after Read reached the end: 6 bytes minus offset 2
  // leaves 4.
  EXPECT_EQ(f.ReadAt(2, tail, sizeof tail), 4u);
  EXPECT_STREQ(tail, "cdef");
}

TEST(File, ExclusiveOpenKeepsASecondOpenerOut) {
  TempDir dir;
  WriteFileBytes(dir.File("a"), "x");
  const WString path = WString::FromUtf8(dir.File("a"));
  File first;
  ASSERT_TRUE(first.OpenReadExclusive(path));
  File second;
  // The second open fails while the first holds the file and succeeds once it is closed.
  EXPECT_FALSE(second.OpenReadExclusive(path));
  first.Close();
  EXPECT_TRUE(second.OpenReadExclusive(path));
}

TEST(File, FailuresAreReportedAsTheDesignSays) {
  TempDir dir;
  File f;
  EXPECT_FALSE(f.OpenReadExclusive(WString::FromUtf8(dir.File("missing"))));
  EXPECT_FALSE(f.OpenReadExclusive(WString::FromUtf8(dir.Path().string())));  // a folder
  char c;
  // Reading from a File whose open failed throws FileException instead of returning zero bytes.
  EXPECT_THROW(f.Read(&c, 1), FileException);
  WriteFileBytes(dir.File("r"), "x");
  ASSERT_TRUE(f.OpenReadExclusive(WString::FromUtf8(dir.File("r"))));
  EXPECT_THROW(f.Write("y", 1), FileException);  // opened for reading only
}

// A named pipe given as an archive (the file picker lists them) has no writer: opening it for
// reading must fail at once instead of waiting for one. The test releases a waiting open by
// opening the writing end, so a fault fails the test instead of hanging it.
TEST(File, ANamedPipeIsRefusedWithoutWaitingForAWriter) {
  TempDir dir;
  const std::string pipe = dir.File("mail.olm");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  File f;
  // The open runs on another thread so a blocking open shows up as a timeout on the 2-second wait.
  auto opened =
      std::async(std::launch::async, [&] { return f.OpenReadExclusive(WString::FromUtf8(pipe)); });
  const bool returned = opened.wait_for(std::chrono::seconds(2)) == std::future_status::ready;
  if (!returned) {
    // A non-blocking writer releases a reader stuck waiting, so the thread always ends before get.
    const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
    opened.wait();
    if (writer >= 0) ::close(writer);
  }
  EXPECT_TRUE(returned) << "the open waited for a writer";
  EXPECT_FALSE(opened.get());
}

// A failed open tells why, in the causes the texts of DescribeFileError name.
TEST(File, AFailedOpenReportsItsCause) {
  TempDir dir;
  WriteFileBytes(dir.File("plain"), "x");
  ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0600), 0);
  // A separate descriptor takes an exclusive flock, so File's later opens of "locked" must report
  // a sharing violation.
  const int holder = ::open(dir.File("locked").c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);  // another opener holds the file

  const struct {
    std::string path;
    bool create;
    FileError cause;
  } cases[] = {
      {dir.File("missing"), false, FileError::kFileNotFound},
      {dir.File("no-such-folder/new.txt"), true, FileError::kBadPath},
      {dir.File("plain/new.txt"), true, FileError::kBadPath},  // through a file
      {"", true, FileError::kBadPath},
      {dir.Path().string(), true, FileError::kAccessDenied},  // a folder
      {dir.Path().string(), false, FileError::kAccessDenied},
      {dir.File("pipe"), true, FileError::kAccessDenied},
      {"/dev/null", true, FileError::kAccessDenied},  // a device
      {dir.File("locked"), true, FileError::kSharingViolation},
      {dir.File("locked"), false, FileError::kSharingViolation},
      {dir.File(std::string(300, 'n')), true, FileError::kBadPath},
  };
  for (const auto& c : cases) {
    File f;
    const WString path = WString::FromUtf8(c.path);
    EXPECT_FALSE(c.create ? f.CreateReadWrite(path) : f.OpenReadExclusive(path)) << c.path;
    EXPECT_EQ(f.GetOpenError(), c.cause) << c.path;
  }
  ::close(holder);
  // The locked file was left as it was, and opens once its holder is gone.
  File f;
  // Once the holder is closed, creating succeeds and the recorded cause resets to kNone.
  ASSERT_TRUE(f.CreateReadWrite(WString::FromUtf8(dir.File("locked"))));
  EXPECT_EQ(f.GetOpenError(), FileError::kNone);
}

TEST(File, TooManyOpenFilesIsACauseOfItsOwn) {
  TempDir dir;
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
  std::vector<int> held;
  rlimit low = saved;
  // With the limit at 64, duplicating stdin until it fails uses up every free descriptor before
  // the open.
  low.rlim_cur = 64;
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
  for (int fd = ::dup(0); fd >= 0; fd = ::dup(0)) held.push_back(fd);
  File f;
  const bool opened = f.CreateReadWrite(WString::FromUtf8(dir.File("new.txt")));
  const FileError cause = f.GetOpenError();
  // The descriptors are released and the limit restored before any assertion, so a failure leaves
  // the process usable.
  for (int fd : held) ::close(fd);
  ::setrlimit(RLIMIT_NOFILE, &saved);
  EXPECT_FALSE(opened);
  EXPECT_EQ(cause, FileError::kTooManyOpenFiles);
}

TEST(File, EachCauseIsDescribedWithTheFilesName) {
  // The name holds non-ASCII letters to show each text carries it unchanged.
  const WString name(u"/home/\u00e9l\u00e8ve/log.txt");
  const struct {
    FileError cause;
    std::u16string text;
  } cases[] = {
      {FileError::kNone, u"No error occurred."},
      {FileError::kGeneric,
       u"An unknown error occurred while accessing /home/\u00e9l\u00e8ve/log.txt."},
      {FileError::kFileNotFound, u"/home/\u00e9l\u00e8ve/log.txt was not found."},
      {FileError::kBadPath, u"/home/\u00e9l\u00e8ve/log.txt contains an incorrect path."},
      {FileError::kTooManyOpenFiles,
       u"Could not open /home/\u00e9l\u00e8ve/log.txt because there are too many open files."},
      {FileError::kAccessDenied, u"Access to /home/\u00e9l\u00e8ve/log.txt was denied."},
      {FileError::kSharingViolation,
       u"Encountered a sharing violation while accessing /home/\u00e9l\u00e8ve/log.txt."},
      {FileError::kDiskFull, u"Disk full while accessing /home/\u00e9l\u00e8ve/log.txt."},
      {FileError::kHardIO,
       u"Encountered a hardware I/O error while accessing /home/\u00e9l\u00e8ve/log.txt."},
  };
  for (const auto& c : cases) EXPECT_EQ(DescribeFileError(c.cause, name), c.text);
  // An empty name is described as "an unnamed file".
  EXPECT_EQ(DescribeFileError(FileError::kAccessDenied, WString()),
            u"Access to an unnamed file was denied.");
  // A name holding "%1" is not expanded again.
  EXPECT_EQ(DescribeFileError(FileError::kFileNotFound, WString(u"%1.txt")),
            u"%1.txt was not found.");
}

}  // namespace
