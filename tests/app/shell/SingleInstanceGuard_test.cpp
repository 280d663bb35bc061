// The single-instance mark: a second process sees a running first one, and not one that ended.
#include "app/shell/SingleInstanceGuard.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/shell/ShellTestSupport.h"

namespace {

constexpr char kTestMutexName[] = "Global\\{SHELLTEST_INSTANCE}";

// Runs a guard in a child process, with this temporary folder when one is given; its exit code is
// 1 when it saw another instance.
int ChildSeesAnotherInstance(const char* mutexName, const wxString& folder,
                             const std::string& tmpdir = std::string()) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (!tmpdir.empty()) ::setenv("TMPDIR", tmpdir.c_str(), 1);
    CSingleInstanceGuard guard;
    guard.Create(mutexName, folder);
    ::_exit(guard.IsAnotherInstanceRunning() ? 1 : 0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SingleInstanceGuardTest, ASecondProcessSeesTheFirstUntilItLetsGo) {
  ScratchFolder scratch;
  const wxString folder = wxString::FromUTF8(scratch.Path().string());
  EXPECT_EQ(ChildSeesAnotherInstance(kTestMutexName, folder), 0);

  CSingleInstanceGuard first;
  first.Create(kTestMutexName, folder);
  EXPECT_FALSE(first.IsAnotherInstanceRunning());
  EXPECT_EQ(first.m_dwLastError, 0u);
  EXPECT_EQ(ChildSeesAnotherInstance(kTestMutexName, folder), 1);

  first.Close();
  EXPECT_EQ(ChildSeesAnotherInstance(kTestMutexName, folder), 0);
}

// A start whose TMPDIR names another folder still finds the running instance.
TEST(SingleInstanceGuardTest, TheMarkIsFoundWhateverTheTemporaryFolderIsCalled) {
  ScratchFolder firstTemp;
  ScratchFolder secondTemp;
  const std::string mutexName = "Global\\{SHELLTEST_FIXED_" + std::to_string(::getpid()) + "}";
  const char* previous = std::getenv("TMPDIR");
  const std::string restore = previous != nullptr ? previous : "";
  ::setenv("TMPDIR", firstTemp.Path().c_str(), 1);
  CSingleInstanceGuard first;
  first.Create(mutexName.c_str());
  if (previous != nullptr) {
    ::setenv("TMPDIR", restore.c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
  EXPECT_FALSE(first.IsAnotherInstanceRunning());
  EXPECT_EQ(ChildSeesAnotherInstance(mutexName.c_str(), wxString(), secondTemp.Path().string()), 1);
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(kInstanceMarkFolder) /
                                      LockFileNameForMutex(mutexName.c_str()).utf8_string()));
  first.Close();
  EXPECT_EQ(ChildSeesAnotherInstance(mutexName.c_str(), wxString(), secondTemp.Path().string()), 0);
}

TEST(SingleInstanceGuardTest, TheLockFileIsNamedAfterTheMutex) {
  EXPECT_EQ(LockFileNameForMutex("Global\\{ZELQORSQUILLONRECV1.0_EXE_RUNNING1}"),
            "Global__ZELQORSQUILLONRECV1.0_EXE_RUNNING1_.lock");
}

}  // namespace
