// The program's own start-up choices: in a build without debugging they are the toolkit's
// release defaults, so a failed toolkit assertion opens no box of the toolkit's and debug
// messages stay out of the log; a debugging build keeps both.
#include "app/shell/ProgramStart.h"

#include <gtest/gtest.h>
#include <wx/debug.h>
#include <wx/log.h>

#include "platform/WebViewRenderer.h"

namespace {

// The suite's own assert handler and log level come back after the test.
class ProgramStartTest : public ::testing::Test {
 protected:
  void TearDown() override {
    wxSetAssertHandler(handler_);
    wxLog::SetLogLevel(level_);
  }

  const wxAssertHandler_t handler_ = wxTheAssertHandler;
  const wxLogLevel level_ = wxLog::GetLogLevel();
};

TEST_F(ProgramStartTest, ABuildWithoutDebuggingKeepsTheToolkitsReleaseDefaults) {
  ASSERT_NE(handler_, nullptr) << "the suite's main installs an assert handler";
  MakeProgramStartChoices();
  EXPECT_TRUE(WebViewRendererChosen());
#ifdef NDEBUG
  EXPECT_EQ(wxTheAssertHandler, nullptr);
  EXPECT_EQ(wxLog::GetLogLevel(), static_cast<wxLogLevel>(wxLOG_Info));
#else
  EXPECT_EQ(wxTheAssertHandler, handler_);
  EXPECT_EQ(wxLog::GetLogLevel(), level_);
#endif
}

}  // namespace
