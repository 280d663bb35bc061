#include "bench/support/ChildMeasurement.h"

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <string.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

// Waits until the process behind the descriptor has ended or the limit has passed; false when
// it has not ended.
bool EndsWithin(int process, unsigned limitSeconds) {
  pollfd watch{process, POLLIN, 0};
  const int milliseconds =
      static_cast<int>(std::min<long long>(limitSeconds * 1000LL, std::numeric_limits<int>::max()));
  int ready = 0;
  do {
    ready = ::poll(&watch, 1, milliseconds);
  } while (ready < 0 && errno == EINTR);
  return ready > 0;
}

// Why a child that was waited for failed, or nothing when it exited with status 0.
std::optional<std::string> FailureOf(const std::string& what, int status) {
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    return "the measurement of " + what + " was killed by signal " + std::to_string(signal) + " (" +
           ::strsignal(signal) + ")";
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return std::nullopt;
  return "the measurement of " + what + " exited with status " +
         std::to_string(WEXITSTATUS(status));
}

}  // namespace

std::optional<std::string> MeasureInChild(const std::string& what, unsigned limitSeconds,
                                          const std::function<int()>& measure) {
  // Output still buffered here would be written again by the child.
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return "cannot start the measurement of " + what;
  if (child == 0) {
    const int status = measure();
    std::fflush(nullptr);
    ::_exit(status);
  }
  // Debian 12's C library declares pidfd_open without C linkage: the system call itself.
  const int process = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
  const bool ended = process >= 0 && EndsWithin(process, limitSeconds);
  if (process >= 0) ::close(process);
  if (!ended) ::kill(child, SIGKILL);
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return "lost the measurement of " + what;
  if (process < 0) return "cannot watch the measurement of " + what;
  if (!ended) {
    return "the measurement of " + what + " did not end within " + std::to_string(limitSeconds) +
           " s";
  }
  return FailureOf(what, status);
}
