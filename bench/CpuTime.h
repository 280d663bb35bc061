// CPU time for the benchmarks, which run on machines shared with other work: the CPU seconds a
// thread or the process used tell what an idle machine would take.
#pragma once

#include <sys/resource.h>

// User and system seconds of the calling thread (RUSAGE_THREAD) or of the process
// (RUSAGE_SELF).
inline double CpuSeconds(int who) {
  rusage usage{};
  getrusage(who, &usage);
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}
