// Holds the reads of one file until the test lets them go, so that a test can catch a worker in
// the middle of reading an archive without timing it. The program reads archives with pread;
// the test binary defines its own pread, which the program's code calls in place of the C
// library's: a read of the gate's file waits while the gate is armed and not yet released, and
// every other read goes straight to the system.
#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>

class ReadGate {
 public:
  // Arms the gate for the file at path, which must exist. observer hears "read held" when the
  // first read of the file stops at the gate, and "read" for each read of it after the release;
  // it runs on the reading thread. One gate at a time.
  ReadGate(const std::string& path, std::function<void(const char* event)> observer);
  // Releases the gate and disarms it.
  ~ReadGate();
  ReadGate(const ReadGate&) = delete;
  ReadGate& operator=(const ReadGate&) = delete;

  // A read of the file waits at the gate.
  bool IsHolding() const;
  // Lets the held read and every later one through.
  void Release();

  // Called by the test binary's pread for every read of any file.
  void OnRead(int fd);

 private:
  dev_t device_ = 0;
  ino_t inode_ = 0;
  std::function<void(const char*)> observer_;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool holding_ = false;
  bool open_ = false;
};
