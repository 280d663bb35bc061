// The temporary folder: where it lies, and emptying and removing it without following links.
#include "app/shell/TempFolder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/shell/ShellTestSupport.h"

namespace {

namespace fs = std::filesystem;

// Creates or truncates the file and writes the text; the temporary stream closes at the end of the
// statement, so the file is complete before the next line runs.
void WriteFile(const fs::path& path, const char* text = "x") {
  std::ofstream(path) << text;
}

// Converts a filesystem path to the WString that the folder functions take, going through the
// path's narrow string as UTF-8.
WString Str(const fs::path& path) {
  return WString::FromUtf8(path.string());
}

// Expects the same result for a bare base and for one with a trailing slash, so MakeTempFolder
// must put exactly one separator between the base and the folder name and one after it; the folder
// must also exist on disk afterwards.
TEST(TempFolderTest, PathIsTheBasePlusTheFolderNameWithOneSeparatorEachSide) {
  ScratchFolder scratch;
  const std::string base = scratch.Path().string();
  const WString expected = WString::FromUtf8(base + "/ZelqorQUILLONTmpv2/");
  EXPECT_EQ(MakeTempFolder(WString::FromUtf8(base)), expected);
  EXPECT_EQ(MakeTempFolder(WString::FromUtf8(base + "/")), expected);
  EXPECT_TRUE(fs::is_directory(scratch.Path() / "ZelqorQUILLONTmpv2"));
}

// With an empty base the folder goes under TMPDIR, which the test points at the scratch folder and
// then restores or unsets, so that later tests see the original environment.
TEST(TempFolderTest, AnEmptyBaseMeansTheSystemTemporaryFolder) {
  ScratchFolder scratch;
  const char* previous = std::getenv("TMPDIR");
  // The pointer from getenv may not stay valid after setenv changes the variable, so its text is
  // copied here first.
  const std::string saved = previous != nullptr ? previous : "";
  ::setenv("TMPDIR", scratch.Path().c_str(), 1);
  EXPECT_EQ(MakeTempFolder(WString()), scratch.WithSeparator() + u"ZelqorQUILLONTmpv2/");
  if (previous != nullptr) {
    ::setenv("TMPDIR", saved.c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
}

// A base that does not exist still gives the joined path as a string, and the final check shows
// that MakeTempFolder does not create the missing base folders.
TEST(TempFolderTest, AMissingBaseStillGivesThePath) {
  ScratchFolder scratch;
  const fs::path missing = scratch.Path() / "no" / "such";
  EXPECT_EQ(MakeTempFolder(Str(missing)), Str(missing) + u"/ZelqorQUILLONTmpv2/");
  EXPECT_FALSE(fs::exists(missing));
}

// Files at several depths, an empty subfolder and a dot file must all go, while the root itself
// stays; the root is passed with a trailing slash here.
TEST(TempFolderTest, NestedContentsAreDeletedDepthFirstAndTheFolderStays) {
  ScratchFolder scratch;
  const fs::path root = scratch.Path() / "tmp";
  fs::create_directories(root / "a" / "b" / "c");
  fs::create_directories(root / "empty");
  WriteFile(root / "Tmp1.html");
  WriteFile(root / "a" / "one.txt");
  WriteFile(root / "a" / "b" / "c" / "deep.bin");
  WriteFile(root / ".hidden");

  DeleteFolderContentsAt(Str(root) + u"/");

  EXPECT_TRUE(fs::is_directory(root));
  EXPECT_TRUE(fs::is_empty(root));
}

// The read-only file is expected to stay, and keep/inner and keep therefore remain because they
// are not empty. The writable free.txt beside it and the whole gone subtree are removed. The root
// is passed without a trailing slash.
TEST(TempFolderTest, AReadOnlyFileStaysWithTheFoldersAboveIt) {
  ScratchFolder scratch;
  const fs::path root = scratch.Path() / "tmp";
  fs::create_directories(root / "keep" / "inner");
  fs::create_directories(root / "gone");
  WriteFile(root / "keep" / "inner" / "locked.txt");
  fs::permissions(root / "keep" / "inner" / "locked.txt",
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  WriteFile(root / "keep" / "inner" / "free.txt");
  WriteFile(root / "gone" / "free.txt");

  DeleteFolderContentsAt(Str(root));

  EXPECT_TRUE(fs::exists(root / "keep" / "inner" / "locked.txt"));
  EXPECT_FALSE(fs::exists(root / "keep" / "inner" / "free.txt"));
  EXPECT_FALSE(fs::exists(root / "gone"));
}

// Covers folder links at the top level and one level down, plus a file link; the files under
// outside must survive, so the deletion must remove each link itself and never descend through it.
TEST(TempFolderTest, LinksInsideAreRemovedWithoutTouchingWhatTheyPointTo) {
  ScratchFolder scratch;
  const fs::path outside = scratch.Path() / "outside";
  fs::create_directories(outside / "sub");
  WriteFile(outside / "precious.txt");
  WriteFile(outside / "sub" / "precious2.txt");
  const fs::path root = scratch.Path() / "tmp";
  fs::create_directories(root / "nested");
  fs::create_directory_symlink(outside, root / "dirlink");
  fs::create_directory_symlink(outside, root / "nested" / "dirlink2");
  fs::create_symlink(outside / "precious.txt", root / "filelink");

  DeleteFolderAt(Str(root) + u"/");

  // symlink_status does not follow links, so even a link left at the root's place would count as
  // still existing.
  EXPECT_FALSE(fs::exists(fs::symlink_status(root)));
  EXPECT_TRUE(fs::exists(outside / "precious.txt"));
  EXPECT_TRUE(fs::exists(outside / "sub" / "precious2.txt"));
}

// When the folder name under the base is a link, MakeTempFolder gives an empty string and neither
// delete call touches the link or its target; a regular file of that name also gives an empty
// string.
TEST(TempFolderTest, AFolderThatIsALinkOrSomeoneElsesIsNeitherUsedNorEmptied) {
  ScratchFolder scratch;
  const fs::path outside = scratch.Path() / "outside";
  fs::create_directories(outside);
  WriteFile(outside / "precious.txt");
  const fs::path base = scratch.Path() / "base";
  fs::create_directories(base);
  fs::create_directory_symlink(outside, base / "ZelqorQUILLONTmpv2");

  EXPECT_EQ(MakeTempFolder(Str(base)), WString());
  DeleteFolderContentsAt(Str(base / "ZelqorQUILLONTmpv2") + u"/");
  DeleteFolderAt(Str(base / "ZelqorQUILLONTmpv2") + u"/");

  EXPECT_TRUE(fs::exists(outside / "precious.txt"));
  EXPECT_TRUE(fs::is_symlink(base / "ZelqorQUILLONTmpv2"));

  const fs::path fileBase = scratch.Path() / "filebase";
  fs::create_directories(fileBase);
  WriteFile(fileBase / "ZelqorQUILLONTmpv2");
  EXPECT_EQ(MakeTempFolder(Str(fileBase)), WString());
}

// The test moves into the scratch folder so that an empty path taken as relative to the current
// folder would hit stays.txt; the old current folder is restored before the check.
TEST(TempFolderTest, AnEmptyPathDeletesNothing) {
  ScratchFolder scratch;
  const fs::path cwd = fs::current_path();
  fs::current_path(scratch.Path());
  WriteFile(scratch.Path() / "stays.txt");
  DeleteFolderContentsAt(WString());
  DeleteFolderAt(WString());
  fs::current_path(cwd);
  EXPECT_TRUE(fs::exists(scratch.Path() / "stays.txt"));
}

using FrameTempFolderTest = ShellFrameTest;

// The frame builds its folder from g_strTempFolderPath, so changing that global moves
// GetTempFolder to the new base, and DeleteTempFolder removes only the folder under the current
// base while the first one stays.
TEST_F(FrameTempFolderTest, FrameFollowsTheChosenBaseAndDeletesItsFolder) {
  const WString first = frame_->GetTempFolder();
  EXPECT_EQ(first, TempBase() + u"/ZelqorQUILLONTmpv2/");
  WriteFile(fs::path(first.ToUtf8()) / "Tmp1.html");
  // DeleteFolderContents empties the folder but keeps it, as the next check shows.
  frame_->DeleteFolderContents(first);
  EXPECT_TRUE(fs::is_empty(fs::path(first.ToUtf8())));

  const fs::path other = scratch_.Path() / "other";
  fs::create_directories(other);
  g_strTempFolderPath = Str(other);
  const WString second = frame_->GetTempFolder();
  EXPECT_EQ(second, Str(other) + u"/ZelqorQUILLONTmpv2/");
  frame_->DeleteTempFolder();
  EXPECT_FALSE(fs::exists(fs::path(second.ToUtf8())));
  EXPECT_TRUE(fs::exists(fs::path(first.ToUtf8())));
}

}  // namespace
