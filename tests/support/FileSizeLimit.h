// Stands in for a full disk: once called, the process can write no file beyond limit bytes, and
// a longer write fails instead of raising a signal. Only the soft limit changes, so the previous
// limit can be put back with setrlimit.
#pragma once

#include <signal.h>
#include <sys/resource.h>

inline void LimitFileSize(rlim_t limit) {
  ::signal(SIGXFSZ, SIG_IGN);
  rlimit fileSize{};
  ::getrlimit(RLIMIT_FSIZE, &fileSize);
  fileSize.rlim_cur = limit;
  ::setrlimit(RLIMIT_FSIZE, &fileSize);
}
