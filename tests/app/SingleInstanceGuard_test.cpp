// The single-instance mark: a second process sees a running first one, and not one that ended.
#include "app/SingleInstanceGuard.h"

#include <sys/wait.h>
#include <unistd.h>

#include "ShellTestSupport.h"

namespace {

constexpr char kTestMutexName[] = "Global\\{SHELLTEST_INSTANCE}";

// Runs a guard in a child process; its exit code is 1 when it saw another instance.
int ChildSeesAnotherInstance(const wxString& folder) {
  const pid_t child = ::fork();
  if (child == 0) {
    CSingleInstanceGuard guard;
    guard.Create(kTestMutexName, folder);
    ::_exit(guard.IsAnotherInstanceRunning() ? 1 : 0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SingleInstanceGuardTest, ASecondProcessSeesTheFirstUntilItLetsGo) {
  ScratchFolder scratch;
  const wxString folder = wxString::FromUTF8(scratch.Path().string());
  EXPECT_EQ(ChildSeesAnotherInstance(folder), 0);

  CSingleInstanceGuard first;
  first.Create(kTestMutexName, folder);
  EXPECT_FALSE(first.IsAnotherInstanceRunning());
  EXPECT_EQ(first.m_dwLastError, 0u);
  EXPECT_EQ(ChildSeesAnotherInstance(folder), 1);

  first.Close();
  EXPECT_EQ(ChildSeesAnotherInstance(folder), 0);
}

TEST(SingleInstanceGuardTest, TheLockFileIsNamedAfterTheMutex) {
  EXPECT_EQ(LockFileNameForMutex("Global\\{ZELQORSQUILLONRECV1.0_EXE_RUNNING1}"),
            "Global__ZELQORSQUILLONRECV1.0_EXE_RUNNING1_.lock");
}

}  // namespace
