// The fuzz input as a file: the archive reader opens archives by path, so the bytes go into an
// anonymous in-memory file that is opened again through its /proc path.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/WString.h"

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : fd_(memfd_create("olm-fuzz", 0)) {
    if (fd_ < 0) std::abort();
    std::size_t done = 0;
    while (done < size) {
      const ssize_t n = write(fd_, data + done, size - done);
      if (n <= 0) std::abort();
      done += static_cast<std::size_t>(n);
    }
  }
  ~FuzzInput() { close(fd_); }
  FuzzInput(const FuzzInput&) = delete;
  FuzzInput& operator=(const FuzzInput&) = delete;

  WString Path() const { return WString::FromUtf8("/proc/self/fd/" + std::to_string(fd_)); }

 private:
  int fd_;
};

// Stops the run where an invariant of the index does not hold, so the fuzzer reports the input.
inline void Require(bool condition) {
  if (!condition) std::abort();
}
