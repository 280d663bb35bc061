// Stands in for a full disk: once called, the process can write no file beyond limit bytes, and
// a longer write fails instead of raising a signal. For the child of a death test.
#pragma once

#include <signal.h>
#include <sys/resource.h>

inline void LimitFileSize(rlim_t limit) {
  ::signal(SIGXFSZ, SIG_IGN);
  const rlimit fileSize{limit, limit};
  ::setrlimit(RLIMIT_FSIZE, &fileSize);
}
