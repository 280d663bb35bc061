// The memory measurement's child: a child that measured passes; one that fails, is killed or
// hangs is a failed measurement with its reason, and a hung one is ended at the limit.
#include "bench/support/ChildMeasurement.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace {

// Long enough for any child here that does not hang.
constexpr unsigned kAmpleSeconds = 60;

TEST(ChildMeasurementTest, AChildThatMeasuredPasses) {
  const pid_t parent = ::getpid();
  // Exits 0 only when it runs in a process of its own.
  const auto measured = [parent] { return ::getpid() != parent ? 0 : 1; };
  EXPECT_EQ(MeasureInChild("a good child", kAmpleSeconds, measured), std::nullopt);
}

TEST(ChildMeasurementTest, AChildThatFailsIsKilledOrHangsFailsWithItsReason) {
  const struct {
    const char* what;
    unsigned limitSeconds;
    std::function<int()> measure;
    std::string reason;
  } cases[] = {
      {"a failing child", kAmpleSeconds, [] { return 1; },
       "the measurement of a failing child exited with status 1"},
      {"a killed child", kAmpleSeconds,
       [] {
         ::raise(SIGKILL);
         return 0;
       },
       "the measurement of a killed child was killed by signal 9 (Killed)"},
      {"a hung child", 1,
       []() -> int {
         for (;;) ::pause();
       },
       "the measurement of a hung child did not end within 1 s"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MeasureInChild(c.what, c.limitSeconds, c.measure).value_or("passed"), c.reason);
  }
}

}  // namespace
