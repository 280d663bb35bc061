/*
 * Checks that each blank preview page is a new UTF-16LE file with a byte-order mark, named
 * Tmp…html in the temp folder, and that no .tmp file is left behind. It also checks that a removed
 * folder is made again, and that ".tmp" inside a folder name is kept.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "EngineTestSupport.h"
#include "support/FileBytes.h"

namespace {

using BlankPreviewPageTest = EngineFrameTest;

TEST_F(BlankPreviewPageTest, WritesTheBlankPageUnderAFreshHtmlName) {
  const WString first = frame_->MakeBlankPreviewPage();
  const WString second = frame_->MakeBlankPreviewPage();
  ASSERT_NE(first, second);
  const WString folder = frame_->GetTempFolder();
  for (const WString& page : {first, second}) {
    EXPECT_EQ(page.Left(folder.GetLength()), folder);
    EXPECT_EQ(page.Mid(folder.GetLength(), 3), u"Tmp");
    EXPECT_EQ(page.Right(5), u".html");
    // The expected bytes are the mark FF FE, then each ASCII character followed by a zero byte: 2
    // + 54 × 2 = 110.
    std::string expected = "\xFF\xFE";
    for (char c : std::string("<html><head><title></title></head><body></body></html>")) {
      expected.push_back(c);
      expected.push_back('\0');
    }
    EXPECT_EQ(ReadFileBytes(page.ToUtf8()), expected);
    EXPECT_EQ(expected.size(), 110u);
  }
  // No file with a .tmp extension may remain in the folder after both pages were written.
  for (const auto& entry : std::filesystem::directory_iterator(folder.ToUtf8())) {
    EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
  }
}

TEST_F(BlankPreviewPageTest, RecreatesAVanishedFolderAndKeepsDotTmpInFolderNames) {
  std::filesystem::remove_all(frame_->GetTempFolder().ToUtf8());
  const WString page = frame_->MakeBlankPreviewPage();
  EXPECT_EQ(std::filesystem::file_size(page.ToUtf8()), 110u);

  // A base folder whose name holds ".tmp": only the file's own name changes.
  const auto base = scratch_.Path() / "my.tmpfiles";
  std::filesystem::create_directories(base);
  g_strTempFolderPath = WString::FromUtf8(base.string());
  const WString inside = frame_->MakeBlankPreviewPage();
  // The base path plus its separator puts "my.tmpfiles/" at the path's length + 1. The folder name
  // is kept unchanged.
  EXPECT_EQ(inside.Find(u"my.tmpfiles/"), static_cast<int>(scratch_.Path().string().size()) + 1);
  EXPECT_EQ(std::filesystem::file_size(inside.ToUtf8()), 110u);
  // The global is reset so later tests see the usual temporary base.
  g_strTempFolderPath = TempBase();
}

}  // namespace
