#include "support/ReadGate.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <future>
#include <memory>
#include <string_view>
#include <thread>

#include "support/TempDir.h"

namespace {

// Keeps the threads that run on it to the one CPU the test started on, as long as it lives.
class OneCpu {
 public:
  OneCpu() : cpu_(::sched_getcpu()) {
    EXPECT_EQ(::pthread_getaffinity_np(::pthread_self(), sizeof before_, &before_), 0);
    Join();
  }
  ~OneCpu() { ::pthread_setaffinity_np(::pthread_self(), sizeof before_, &before_); }
  OneCpu(const OneCpu&) = delete;
  OneCpu& operator=(const OneCpu&) = delete;

  // Runs the calling thread on the CPU.
  void Join() const {
    cpu_set_t only;
    CPU_ZERO(&only);
    CPU_SET(cpu_, &only);
    EXPECT_EQ(::pthread_setaffinity_np(::pthread_self(), sizeof only, &only), 0);
  }
  // Runs the calling thread on the CPU only when no other thread there can run.
  void JoinLast() const {
    Join();
    const sched_param none{};
    EXPECT_EQ(::pthread_setschedparam(::pthread_self(), SCHED_IDLE, &none), 0);
  }

 private:
  int cpu_;
  cpu_set_t before_{};
};

// A gate destroyed while a read waits at it lets the read through, and the reader uses nothing of
// the gate once it is gone (AddressSanitizer reports a freed gate that a reader still touches).
// The reader runs only while the destroying thread waits, so that it wakes from the gate after
// the gate is freed unless the destructor waits for it.
TEST(ReadGateTest, AGateDestroyedWhileItHoldsAReadLetsTheReadFinish) {
  TempDir dir;
  const std::string path = dir.MakeFile("held").string();
  const int fd = ::open(path.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  const OneCpu cpu;
  std::promise<void> held;
  auto gate = std::make_unique<ReadGate>(path, [&](const char* event) {
    if (std::string_view(event) == "read held") held.set_value();
  });
  char byte = 0;
  ssize_t got = -1;
  std::thread reader([&] {
    cpu.JoinLast();
    got = ::pread(fd, &byte, 1, 0);
  });
  held.get_future().wait();
  gate.reset();
  reader.join();
  ::close(fd);
  EXPECT_EQ(got, 1);
  EXPECT_EQ(byte, 'x');
}

}  // namespace
