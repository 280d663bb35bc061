// Stands between the program and the disk for one file, so that a test can catch a worker in the
// middle of reading an archive, or make the disk fail under it, without timing anything. The
// program reads archives with pread; a test binary that links this file defines its own pread,
// which the program's code calls in place of the C library's. A gate either holds the file's
// reads until the test lets them go, or lets them through and fails chosen ones with EIO as a
// failing disk or a share that went away does. Reads of every other file go straight to the
// system.
#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

class ReadGate {
 public:
  // Which reads of the file fail, numbered from 1 in the order they reach the gate: count of
  // them from first on. The default fails none, and the gate only counts.
  struct FailingReads {
    std::uint64_t first = 0;
    std::uint64_t count = 0;
  };
  static constexpr std::uint64_t kEveryRead = UINT64_MAX;

  // Arms the gate for the file at path, which must exist, holding its reads. observer hears
  // "read held" when the first read of the file stops at the gate, and "read" for each read of
  // it after the release; it runs on the reading thread. One gate at a time.
  ReadGate(const std::string& path, std::function<void(const char* event)> observer);
  // Arms the gate for the file at path so that the reads failing chooses fail with EIO, and
  // every other read of it goes through.
  ReadGate(const std::string& path, FailingReads failing);
  // Releases the gate and disarms it; returns once every read that was at the gate has left it.
  ~ReadGate();
  ReadGate(const ReadGate&) = delete;
  ReadGate& operator=(const ReadGate&) = delete;

  // A read of the file waits at the gate.
  bool IsHolding() const;
  // Lets the held read and every later one through.
  void Release();
  // Reads of the file that reached the gate, failed ones included.
  std::uint64_t ReadCount() const;
  std::uint64_t FailedCount() const;

  // Called by the test binary's pread for every read of any file; true when the read is to fail.
  bool OnRead(int fd);

 private:
  void Arm(const std::string& path);

  dev_t device_ = 0;
  ino_t inode_ = 0;
  std::function<void(const char*)> observer_;
  FailingReads failing_;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool holding_ = false;
  bool open_ = false;
  std::uint64_t reads_ = 0;
  std::uint64_t failed_ = 0;
};
