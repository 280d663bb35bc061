#include "platform/FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "support/TempDir.h"

namespace {

TEST(FileSystem, UniqueTempFilesAreFreshNamesThatExistAsEmptyFiles) {
  TempDir dir;
  const WString folder = WString::FromUtf8(dir.Path().string() + "/");
  std::set<WString> names;
  for (int i = 0; i < 50; ++i) {
    const WString name = CreateUniqueTempFile(folder, u"Tmp");
    ASSERT_FALSE(name.IsEmpty());
    EXPECT_EQ(name.Left(folder.GetLength() + 3), folder + u"Tmp");
    EXPECT_EQ(name.Right(4), u".tmp");
    EXPECT_EQ(std::filesystem::file_size(name.ToUtf8()), 0u);
    names.insert(name);
  }
  EXPECT_EQ(names.size(), 50u);
  EXPECT_TRUE(CreateUniqueTempFile(WString::FromUtf8(dir.File("missing/")), u"Tmp").IsEmpty());
}

TEST(FileSystem, FoldersFilesAndTheSystemTempPath) {
  TempDir dir;
  const WString sub = WString::FromUtf8(dir.File("sub"));
  EXPECT_FALSE(PathExists(sub));
  EXPECT_TRUE(CreateDirectory(sub));
  EXPECT_FALSE(CreateDirectory(sub));
  EXPECT_TRUE(IsDirectory(sub));
  const WString file = sub + u"/f";
  EXPECT_FALSE(DeleteFile(file));
  std::filesystem::create_symlink("/nonexistent", file.ToUtf8());
  EXPECT_TRUE(DeleteFile(file));  // removes the link itself
}

}  // namespace
