// main() of the GUI test suites: chooses WebKit's renderer as the program does, starts wx without
// a main window, keeps wx's log and assert handlers from opening modal boxes, and points HOME at a
// private folder so WebKit's caches stay out of the user's home.
#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/WebViewRenderer.h"

namespace {

class TestApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};

void FailOnWxAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                    const wxString& msg) {
  std::cerr << "wx assert " << file << ":" << line << " " << func << " " << cond << " " << msg
            << "\n";
  ADD_FAILURE() << "wx assert: " << cond << " " << msg;
}

}  // namespace

int main(int argc, char** argv) {
  ChooseWebViewRenderer();
  ::testing::InitGoogleTest(&argc, argv);
  const auto home =
      std::filesystem::temp_directory_path() / ("olm-test-home-" + std::to_string(::getpid()));
  std::filesystem::create_directories(home);
  ::setenv("HOME", home.c_str(), 1);
  wxApp::SetInstance(new TestApp);
  if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) return 2;
  delete wxLog::SetActiveTarget(new wxLogStderr);
  wxSetAssertHandler(FailOnWxAssert);
  const int rc = RUN_ALL_TESTS();
  wxTheApp->OnExit();
  wxEntryCleanup();
  std::error_code ignored;
  std::filesystem::remove_all(home, ignored);
  return rc;
}
