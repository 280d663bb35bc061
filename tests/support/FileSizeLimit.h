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

// The full disk for as long as the object lives; the previous limit comes back after it.
class ScopedFileSizeLimit {
 public:
  explicit ScopedFileSizeLimit(rlim_t limit) {
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    LimitFileSize(limit);
  }
  ~ScopedFileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &previous_); }
  ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
  ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

 private:
  rlimit previous_{};
};
