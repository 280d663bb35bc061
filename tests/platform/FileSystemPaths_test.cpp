/*
 * Tests path queries against a real folder tree, the system temp path under different TMPDIR
 * values, and WString::Trimmed. The fixture builds a folder, a file, a link to the folder and a
 * link to a missing target under a per-process folder. It removes the whole tree after each test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/FileSystem.h"

namespace {

namespace fs = std::filesystem;

WString W(const fs::path& path) {
  return WString::FromUtf8(path.string());
}

class PathChecksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test processes running at once from sharing a tree.
    root_ = fs::temp_directory_path() / ("olm-path-checks-" + std::to_string(::getpid()));
    fs::create_directories(root_ / "folder");
    std::ofstream(root_ / "file.olm") << "x";
    fs::create_directory_symlink(root_ / "folder", root_ / "link-to-folder");
    // The link's target is never created, so it stays dangling.
    fs::create_symlink(root_ / "missing", root_ / "dangling");
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path root_;
};

TEST_F(PathChecksTest, ExistenceAndFolderTests) {
  struct Case {
    WString path;
    bool exists;
    bool isDirectory;
  };
  // Links are followed: a link to a folder is an existing folder. A dangling link does not exist,
  // and neither does the empty path.
  const Case cases[] = {
      {W(root_ / "folder"), true, true},     {W(root_ / "link-to-folder"), true, true},
      {W(root_ / "file.olm"), true, false},  {W(root_ / "missing"), false, false},
      {W(root_ / "dangling"), false, false}, {WString(), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.ToUtf8());
    EXPECT_EQ(PathExists(c.path), c.exists);
    EXPECT_EQ(IsDirectory(c.path), c.isDirectory);
  }
}

// The temporary path always ends in the separator, whatever TMPDIR holds.
TEST(SystemTempPathTest, EndsInTheSeparator) {
  // TMPDIR is saved so it can be restored, or unset again, after the cases change it.
  const char* saved = std::getenv("TMPDIR");
  const std::optional<std::string> previous =
      saved != nullptr ? std::optional<std::string>(saved) : std::nullopt;
  // A trailing separator is not doubled, and an empty or unset TMPDIR both fall back to "/tmp/".
  const std::pair<const char*, const char16_t*> cases[] = {
      {"/var/tmp", u"/var/tmp/"}, {"/var/tmp/", u"/var/tmp/"}, {"", u"/tmp/"}, {nullptr, u"/tmp/"}};
  for (const auto& [value, expected] : cases) {
    if (value != nullptr) {
      ::setenv("TMPDIR", value, 1);
    } else {
      ::unsetenv("TMPDIR");
    }
    EXPECT_EQ(GetSystemTempPath(), WString(expected)) << (value ? value : "(unset)");
  }
  if (previous) {
    ::setenv("TMPDIR", previous->c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
}

TEST(WStringTrimmedTest, RemovesWhiteSpaceAtBothEndsOnly) {
  // A no-break space trims like other white space, while blanks inside the text stay.
  const std::pair<const char16_t*, const char16_t*> cases[] = {{u"  /a b/c \t\r\n", u"/a b/c"},
                                                               {u"\u00a0/x\u00a0", u"/x"},
                                                               {u"   ", u""},
                                                               {u"", u""},
                                                               {u"/plain", u"/plain"}};
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(WString(text).Trimmed(), WString(expected));
  }
}

}  // namespace
