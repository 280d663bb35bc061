#include "support/ReadGate.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace {

std::atomic<ReadGate*> g_gate{nullptr};
// Reads that may be using the armed gate: each is counted before it loads g_gate and until it has
// left the gate, so that a gate destroyed under a reader (one held at it, or one that has just
// loaded it) outlives the reader.
std::atomic<int> g_readersOfGate{0};

// True when the armed gate, if any, fails the read.
bool GateFailsRead(int fd) {
  ++g_readersOfGate;
  ReadGate* gate = g_gate.load();
  const bool fail = gate != nullptr && gate->OnRead(fd);
  if (--g_readersOfGate == 0) g_readersOfGate.notify_all();
  return fail;
}

ssize_t GatedRead(int fd, void* buffer, size_t count, off_t offset) {
  if (GateFailsRead(fd)) {
    errno = EIO;
    return -1;
  }
  return static_cast<ssize_t>(::syscall(SYS_pread64, fd, buffer, count, offset));
}

}  // namespace

// The C library's two names of the call, given by their symbols: the headers turn "pread" into
// "pread64" where files have 64-bit offsets, and the program may be built either way. An
// executable's own definition wins over the C library's for every caller in the process.
extern "C" ssize_t GatedPread(int fd, void* buffer, size_t count, off_t offset) __asm__("pread");
extern "C" ssize_t GatedPread64(int fd, void* buffer, size_t count,
                                off_t offset) __asm__("pread64");

extern "C" ssize_t GatedPread(int fd, void* buffer, size_t count, off_t offset) {
  return GatedRead(fd, buffer, count, offset);
}

extern "C" ssize_t GatedPread64(int fd, void* buffer, size_t count, off_t offset) {
  return GatedRead(fd, buffer, count, offset);
}

ReadGate::ReadGate(const std::string& path, std::function<void(const char* event)> observer)
    : observer_(std::move(observer)) {
  Arm(path);
}

ReadGate::ReadGate(const std::string& path, FailingReads failing)
    : observer_([](const char*) {}), failing_(failing), open_(true) {
  Arm(path);
}

void ReadGate::Arm(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  device_ = status.st_dev;
  inode_ = status.st_ino;
  ReadGate* none = nullptr;
  EXPECT_TRUE(g_gate.compare_exchange_strong(none, this)) << "another gate is armed";
}

ReadGate::~ReadGate() {
  ReadGate* self = this;
  g_gate.compare_exchange_strong(self, nullptr);
  Release();
  for (int readers = g_readersOfGate.load(); readers != 0; readers = g_readersOfGate.load()) {
    g_readersOfGate.wait(readers);
  }
}

bool ReadGate::IsHolding() const {
  std::lock_guard lock(mutex_);
  return holding_;
}

void ReadGate::Release() {
  std::lock_guard lock(mutex_);
  open_ = true;
  released_.notify_all();
}

std::uint64_t ReadGate::ReadCount() const {
  std::lock_guard lock(mutex_);
  return reads_;
}

std::uint64_t ReadGate::FailedCount() const {
  std::lock_guard lock(mutex_);
  return failed_;
}

bool ReadGate::OnRead(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0 || status.st_dev != device_ || status.st_ino != inode_) {
    return false;
  }
  std::unique_lock lock(mutex_);
  const std::uint64_t number = ++reads_;
  if (open_) {
    observer_("read");
  } else {
    if (!holding_) observer_("read held");
    holding_ = true;
    released_.wait(lock, [this] { return open_; });
    holding_ = false;
  }
  const bool fail =
      failing_.count > 0 && number >= failing_.first && number - failing_.first < failing_.count;
  if (fail) ++failed_;
  return fail;
}
