#include "platform/File.h"

#include <gtest/gtest.h>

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

}  // namespace
