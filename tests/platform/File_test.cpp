#include "platform/File.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>

#include "support/TempDir.h"
#include "tools/fixture/ZipWriter.h"

namespace {

TEST(File, CreatesTruncatesWritesAndReadsBack) {
  TempDir dir;
  const WString path = WString::FromUtf8(dir.File("données.bin"));
  {
    File f;
    ASSERT_TRUE(f.CreateReadWrite(path));
    f.Write("0123456789", 10);
  }
  File f;
  ASSERT_TRUE(f.CreateReadWrite(path));
  EXPECT_EQ(f.GetLength(), 0u);  // truncated
  f.Write("abcdef", 6);
  f.Seek(2);
  EXPECT_EQ(f.GetPosition(), 2u);
  char buf[16] = {};
  EXPECT_EQ(f.Read(buf, sizeof buf), 4u);  // short read at the end of the file
  EXPECT_STREQ(buf, "cdef");
}

TEST(File, ExclusiveOpenKeepsASecondOpenerOut) {
  TempDir dir;
  WriteFileBytes(dir.File("a"), "x");
  const WString path = WString::FromUtf8(dir.File("a"));
  File first;
  ASSERT_TRUE(first.OpenReadExclusive(path));
  File second;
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
  EXPECT_THROW(f.Read(&c, 1), FileException);
  EXPECT_THROW(f.Seek(0), FileException);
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
  auto opened =
      std::async(std::launch::async, [&] { return f.OpenReadExclusive(WString::FromUtf8(pipe)); });
  const bool returned = opened.wait_for(std::chrono::seconds(2)) == std::future_status::ready;
  if (!returned) {
    const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
    opened.wait();
    if (writer >= 0) ::close(writer);
  }
  EXPECT_TRUE(returned) << "the open waited for a writer";
  EXPECT_FALSE(opened.get());
}

}  // namespace
