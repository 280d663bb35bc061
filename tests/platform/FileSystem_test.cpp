/*
 * Tests the file-system helpers inside a TempDir: unique temp files, folder creation, deleting
 * links, file identity through links and letter case, and detection of kernel file systems.
 * Results are checked against files and links each test creates with std::filesystem.
 */
#include "platform/FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/File.h"
#include "support/TempDir.h"

namespace {

TEST(FileSystem, UniqueTempFilesAreFreshNamesThatExistAsEmptyFiles) {
  TempDir dir;
  const WString folder = WString::FromUtf8(dir.Path().string() + "/");
  std::set<WString> names;
  for (int i = 0; i < 50; ++i) {
    const WString name = CreateUniqueTempFile(folder, u"Tmp");
    ASSERT_FALSE(name.IsEmpty());
    // Each name is the folder, then "Tmp", then a varying part, then ".tmp".
    EXPECT_EQ(name.Left(folder.GetLength() + 3), folder + u"Tmp");
    EXPECT_EQ(name.Right(4), u".tmp");
    EXPECT_EQ(std::filesystem::file_size(name.ToUtf8()), 0u);
    names.insert(name);
  }
  // Each file exists empty as soon as its name is returned, so 50 calls give 50 distinct names.
  EXPECT_EQ(names.size(), 50u);
  // A folder that does not exist gives an empty name instead of a file.
  EXPECT_TRUE(CreateUniqueTempFile(WString::FromUtf8(dir.File("missing/")), u"Tmp").IsEmpty());
}

TEST(FileSystem, FoldersFilesAndTheSystemTempPath) {
  TempDir dir;
  const WString sub = WString::FromUtf8(dir.File("sub"));
  EXPECT_FALSE(PathExists(sub));
  EXPECT_TRUE(CreateDirectory(sub));
  // Creating a folder that already exists reports false.
  EXPECT_FALSE(CreateDirectory(sub));
  EXPECT_TRUE(IsDirectory(sub));
  const WString file = sub + u"/f";
  // Deleting a missing file reports false.
  EXPECT_FALSE(DeleteFile(file));
  std::filesystem::create_symlink("/nonexistent", file.ToUtf8());
  EXPECT_TRUE(DeleteFile(file));  // removes the link itself
}

}  // namespace

namespace {

// PathFromNative turns the native path bytes into a WString for the calls below.
WString Native(const std::string& path) {
  return PathFromNative(path);
}

// Paths name the same file when they reach it through links, never because their texts differ
// only in letter case.
TEST(FileSystem, FileIdentityFollowsLinksAndTellsCaseVariantsApart) {
  TempDir dir;
  std::filesystem::create_directories(dir.File("Mail"));
  for (const char* name : {"Mail/a.olm", "Mail/A.OLM", "Mail/Gel\xF6scht.olm"}) {
    std::ofstream(dir.File(name)) << name;
  }
  std::filesystem::create_symlink(dir.File("Mail/a.olm"), dir.File("link.olm"));
  std::filesystem::create_hard_link(dir.File("Mail/a.olm"), dir.File("hard.olm"));
  std::filesystem::create_directory_symlink(dir.File("Mail"), dir.File("mail"));
  std::filesystem::create_symlink(dir.File("missing"), dir.File("dangling.olm"));

  FileIdentity original;
  ASSERT_TRUE(GetFileIdentity(Native(dir.File("Mail/a.olm")), &original));
  const struct {
    const char* name;
    bool exists;
    bool same;
  } cases[] = {
      {"link.olm", true, true},
      {"hard.olm", true, true},
      {"mail/a.olm", true, true},
      {"Mail/A.OLM", true, false},
      {"Mail/Gel\xF6scht.olm", true, false},
      {"dangling.olm", false, false},
      {"missing.olm", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FileIdentity identity;
    EXPECT_EQ(GetFileIdentity(Native(dir.File(c.name)), &identity), c.exists);
    if (c.exists) {
      // Identities are compared only when the lookup succeeded, since a failed one fills nothing
      // checked here.
      EXPECT_EQ(identity == original, c.same);
    }
  }
}

TEST(FileSystem, KernelFileSystemsAreRecognisedByType) {
  TempDir dir;
  const struct {
    std::string path;
    bool kernel;
  } cases[] = {
      {"/proc", true},           {"/proc/self/fd", true},      {"/sys", true},
      {"/sys/kernel", true},     {dir.Path().string(), false}, {"/", false},
      {"/proc/self/cwd", false},  // a link out of proc, to the working folder
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // A kernel file system that is not mounted is skipped instead of failing.
    if (!std::filesystem::exists(c.path)) continue;  // not mounted here
    EXPECT_EQ(IsOnKernelFileSystem(Native(c.path)), c.kernel);
  }
  // A missing path is not reported as on a kernel file system.
  EXPECT_FALSE(IsOnKernelFileSystem(Native(dir.File("missing"))));
}

}  // namespace
