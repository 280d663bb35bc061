#include "platform/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/File.h"

namespace {

// Temporary names carry a 16-bit number in hexadecimal.
constexpr unsigned kUniqueNumbers = 0x10000;

}  // namespace

bool PathExists(const WString& path) {
  if (path.IsEmpty()) return false;
  return ::access(NativePath(path).c_str(), F_OK) == 0;
}

bool IsDirectory(const WString& path) {
  if (path.IsEmpty()) return false;
  struct stat st {};
  return ::stat(NativePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateDirectory(const WString& path) {
  return ::mkdir(NativePath(path).c_str(), 0755) == 0;
}

bool DeleteFile(const WString& path) {
  return ::unlink(NativePath(path).c_str()) == 0;
}

WString GetSystemTempPath() {
  const char* fromEnvironment = std::getenv("TMPDIR");
  WString path = WString::FromUtf8(
      fromEnvironment != nullptr && *fromEnvironment != '\0' ? fromEnvironment : "/tmp");
  if (path.back() != u'/') path.push_back(u'/');
  return path;
}

WString CreateUniqueTempFile(const WString& folder, const WString& prefix) {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  const unsigned start =
      static_cast<unsigned>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
  for (unsigned k = 0; k < kUniqueNumbers; ++k) {
    const unsigned number = (start + k) % kUniqueNumbers;
    if (number == 0) continue;
    char hex[8];
    std::snprintf(hex, sizeof hex, "%X", number);
    const WString candidate = folder + prefix + WString::FromUtf8(hex) + u".tmp";
    const int fd =
        ::open(NativePath(candidate).c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0644);
    if (fd >= 0) {
      ::close(fd);
      return candidate;
    }
    if (errno != EEXIST) return WString();
  }
  return WString();
}
