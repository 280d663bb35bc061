// The archive search's walk without a window: which files it finds, which folders it enters,
// and that Stop ends it.
#include "app/dialogs/FolderFileSearch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/File.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Records the walk; stops it after stopAfter visited entries when that is set.
class RecordingSearch : public FolderFileSearchListener {
 public:
  bool KeepWalking() override {
    return stopAfter < 0 || static_cast<int>(visited.size()) < stopAfter;
  }
  void Visited(const WString& path) override { visited.push_back(NativePath(path)); }
  void Found(const WString& path, const FileIdentity& identity) override {
    found.insert(NativePath(path));
    FileIdentity own;
    EXPECT_TRUE(GetFileIdentity(path, &own));
    EXPECT_EQ(identity, own) << NativePath(path);
  }

  int stopAfter = -1;
  std::vector<std::string> visited;
  std::set<std::string> found;
};

class FolderFileSearchTest : public ::testing::Test {
 protected:
  std::string File(const std::string& relative) { return dir_.MakeFile(relative).string(); }
  std::set<std::string> Search(const fs::path& folder) {
    SearchFolderForFiles(WString::FromUtf8(folder.string()), u"olm", search_);
    return search_.found;
  }

  TempDir dir_;
  RecordingSearch search_;
};

// The extension is the text after the last dot, in any letter case; only regular files count
// (a folder, a pipe or a dangling link named like an archive does not); a link back into the
// tree is not walked again; names that are not UTF-8 keep their bytes.
TEST_F(FolderFileSearchTest, FindsRegularFilesByExtensionOnceThroughTheWholeTree) {
  const std::set<std::string> expected = {File("A.olm"),       File("B.OLM"),
                                          File("sub/C.Olm"),   File("sub/deeper/.olm"),
                                          File("x.olm/G.olm"), File("Gel\xF6scht/caf\xE9.olm")};
  for (const char* other : {"D.olm.bak", "E.olmx", "F", "sub/H.xml", "olm"}) File(other);
  fs::create_directories(dir_.Path() / "empty.olm");
  fs::create_directory_symlink(dir_.Path(), dir_.Path() / "sub/loop");
  fs::create_symlink(dir_.Path() / "missing", dir_.Path() / "dangling.olm");
  ::mkfifo((dir_.Path() / "pipe.olm").c_str(), 0600);

  EXPECT_EQ(Search(dir_.Path()), expected);
  EXPECT_EQ(std::set<std::string>(search_.visited.begin(), search_.visited.end()).size(),
            search_.visited.size())
      << "an entry visited twice";
}

// The kernel's virtual file systems are not entered: through proc the walk would reach the
// whole file system under other names.
TEST_F(FolderFileSearchTest, KernelFileSystemsAreNotEntered) {
  const std::string archive = File("Mail/A.olm");
  fs::create_directory_symlink("/proc/self", dir_.Path() / "process");
  EXPECT_EQ(Search(dir_.Path()), std::set<std::string>{archive});
  EXPECT_EQ(Search("/proc/self"), std::set<std::string>{archive}) << "nothing more under proc";
}

TEST_F(FolderFileSearchTest, StopEndsTheWholeWalkBeforeTheNextEntry) {
  for (int i = 0; i < 10; ++i) File("sub/" + std::to_string(i) + ".olm");
  search_.stopAfter = 2;  // the folder "sub", then its first entry
  Search(dir_.Path());
  EXPECT_EQ(search_.visited.size(), 2u);
  EXPECT_LE(search_.found.size(), 1u);
}

}  // namespace
