// Start-up: the refusal of a second instance, and the profile under the program's key.
#include <wx/toplevel.h>

#include "app/shell/ShellTestSupport.h"
#include "app/shell/SingleInstanceGuard.h"

namespace {

class TarnwickAppTest : public ::testing::Test {
 protected:
  void SetUp() override { previousBoxes_ = SetMessageBoxService(&boxes_); }
  // Clears the global guard's error so that later tests do not see another instance, and empties
  // the profile path.
  void TearDown() override {
    SetMessageBoxService(previousBoxes_);
    g_singleInstanceGuard.m_dwLastError = 0;
    theApp.SetProfilePath(std::string());
  }

  MessageBoxRecorder boxes_;
  MessageBoxService* previousBoxes_ = nullptr;
};

TEST_F(TarnwickAppTest, ASecondInstanceIsRefusedBeforeAnyWindowExists) {
  const size_t windowsBefore = wxTopLevelWindows.size();
  // This error code makes the guard report another instance without a second process.
  g_singleInstanceGuard.m_dwLastError = ERROR_ALREADY_EXISTS;
  EXPECT_EQ(theApp.InitInstance(), FALSE);
  const auto calls = boxes_.Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].text, WString(u"Another instance of application is already running"));
  EXPECT_EQ(calls[0].caption, WString(kProductTitle));
  EXPECT_EQ(calls[0].style, MB_OK | MB_ICONINFORMATION);
  EXPECT_EQ(calls[0].owner, nullptr);
  // No top-level window is added and there is no main window, so the refusal comes before any
  // window exists; its box has no owner.
  EXPECT_EQ(wxTopLevelWindows.size(), windowsBefore);
  EXPECT_EQ(theApp.GetMainWnd(), nullptr);
}

TEST_F(TarnwickAppTest, TheProfileLivesInAFolderNamedAfterTheKey) {
  ScratchFolder scratch;
  ::setenv("XDG_CONFIG_HOME", scratch.Path().c_str(), 1);
  // XDG_CONFIG_HOME is set only around SetRegistryKey, yet the path keeps the scratch folder, so
  // the key fixes the path when it is set.
  theApp.SetRegistryKey(u"ZelqorQUILLONX86Demov18.11");
  ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(theApp.GetProfilePath(),
            (scratch.Path() / "ZelqorQUILLONX86Demov18.11" / "settings.ini").string());
  // A missing entry gives the default, 218; after the write the entry reads back as 215.
  EXPECT_EQ(theApp.GetProfileInt(u"ApplicationLook", 218), 218);
  theApp.WriteProfileInt(u"ApplicationLook", 215);
  EXPECT_EQ(theApp.GetProfileInt(u"ApplicationLook", 218), 215);
}

}  // namespace
