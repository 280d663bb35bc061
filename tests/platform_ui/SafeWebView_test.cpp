// A main() that forgets to choose WebKit's renderer before the toolkit starts stops at its first
// web view, saying why, instead of showing pages that turn white where a part is redrawn. The
// forgetful program runs on this suite's display; it inherits this process's environment, where
// the renderer is already named, so only the missing call can stop it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdio>
#include <string>

namespace {

TEST(SafeWebViewTest, AViewMadeBeforeTheRendererIsChosenStopsTheProgram) {
  std::FILE* pipe = ::popen("exec '" WEB_VIEW_WITHOUT_RENDERER_CHOICE "' 2>&1", "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    output.append(buffer, n);
  }
  const int status = ::pclose(pipe);
  const bool aborted = WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT;
  EXPECT_TRUE(aborted) << "wait status " << status << ", output:\n" << output;
  EXPECT_NE(output.find("A web view was made before WebKit's renderer was chosen: main() must "
                        "call ChooseWebViewRenderer() before the toolkit starts."),
            std::string::npos)
      << output;
}

}  // namespace
