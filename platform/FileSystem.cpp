/*
 * Puts the path and temporary-name services on POSIX calls, each path first turned into its native
 * bytes. Existence, folder and identity checks use access or stat, following links; the kernel
 * file-system check compares statfs's f_type with a fixed list. CreateUniqueTempFile makes
 * candidate names and hands them to CreateFileUnderNewName, which creates with O_EXCL and so never
 * opens a file that already exists.
 */
#include "platform/FileSystem.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/File.h"

namespace {

// Temporary names carry a 16-bit number in hexadecimal.
constexpr int kUniqueNumbers = 0x10000;

// File-system types (statfs f_type) of the kernel's virtual file systems. The last three have
// no name in the system headers.
constexpr unsigned long kConfigFsMagic = 0x62656570;
constexpr unsigned long kFuseControlMagic = 0x65735543;
constexpr unsigned long kMessageQueueMagic = 0x19800202;
// Matching is exact on f_type; a virtual file system not listed here counts as an ordinary one.
constexpr unsigned long kKernelFileSystems[] = {
    PROC_SUPER_MAGIC,    SYSFS_MAGIC,       DEBUGFS_MAGIC,      TRACEFS_MAGIC,  SECURITYFS_MAGIC,
    SELINUX_MAGIC,       SMACK_MAGIC,       PSTOREFS_MAGIC,     EFIVARFS_MAGIC, CGROUP_SUPER_MAGIC,
    CGROUP2_SUPER_MAGIC, BINFMTFS_MAGIC,    DEVPTS_SUPER_MAGIC, NSFS_MAGIC,     BPF_FS_MAGIC,
    kConfigFsMagic,      kFuseControlMagic, kMessageQueueMagic,
};

}  // namespace

bool PathExists(const WString& path) {
  // An empty path is false without a system call.
  if (path.IsEmpty()) return false;
  return ::access(NativePath(path).c_str(), F_OK) == 0;
}

bool IsDirectory(const WString& path) {
  if (path.IsEmpty()) return false;
  struct stat st {};
  return ::stat(NativePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool GetFileIdentity(const WString& path, FileIdentity* identity) {
  struct stat st {};
  // On failure *identity is left as it was.
  if (path.IsEmpty() || ::stat(NativePath(path).c_str(), &st) != 0) return false;
  *identity =
      FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
  return true;
}

bool IsOnKernelFileSystem(const WString& path) {
  struct statfs fs {};
  // A path that statfs cannot reach, such as a missing one, gives false.
  if (path.IsEmpty() || ::statfs(NativePath(path).c_str(), &fs) != 0) return false;
  const auto type = static_cast<unsigned long>(fs.f_type);
  for (unsigned long kernel : kKernelFileSystems) {
    if (type == kernel) return true;
  }
  return false;
}

bool CreateDirectory(const WString& path) {
  // One mkdir: missing parent folders are not made, and 0755 is narrowed by the umask.
  return ::mkdir(NativePath(path).c_str(), 0755) == 0;
}

bool DeleteFile(const WString& path) {
  return ::unlink(NativePath(path).c_str()) == 0;
}

WString GetSystemTempPath() {
  // An empty TMPDIR counts as unset.
  const char* fromEnvironment = std::getenv("TMPDIR");
  WString path = WString::FromUtf8(
      fromEnvironment != nullptr && *fromEnvironment != '\0' ? fromEnvironment : "/tmp");
  // "/tmp" becomes "/tmp/"; a path already ending in '/' is kept.
  if (path.back() != u'/') path.push_back(u'/');
  return path;
}

WString CreateUniqueTempFile(const WString& folder, const WString& prefix) {
  // Successive calls start from successive numbers, so that a caller who removes the reserving
  // file at once still gets a new name from the next call.
  static std::atomic<unsigned> calls{0};
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  // The millisecond count is cut to unsigned; adding the call counter separates calls made in the
  // same millisecond.
  const unsigned start =
      static_cast<unsigned>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()) +
      calls.fetch_add(1);
  WString candidate;
  const auto nameAt = [&](int k) {
    // With start 0xFFFE, k 2 gives 0, which is skipped as an empty name, and k 3 gives 1; "%X"
    // writes 0xABC as "ABC".
    const unsigned number = (start + static_cast<unsigned>(k)) % kUniqueNumbers;
    if (number == 0) return std::string();
    char hex[8];
    std::snprintf(hex, sizeof hex, "%X", number);
    // candidate holds the last name tried, which is the created one when creation succeeds.
    candidate = folder + prefix + WString::FromUtf8(hex) + u".tmp";
    return NativePath(candidate);
  };
  std::string created;
  // 0x10000 attempts cover every number once, zero among them and skipped.
  const int fd = CreateFileUnderNewName(kUniqueNumbers, nameAt, 0644, &created);
  if (fd < 0) return WString();
  ::close(fd);
  // Only the descriptor is closed; the empty file stays on disk, reserving the name.
  return candidate;
}

int CreateFileUnderNewName(int attempts, const std::function<std::string(int)>& nameAt,
                           unsigned mode, std::string* created) {
  for (int attempt = 0; attempt < attempts; ++attempt) {
    std::string candidate = nameAt(attempt);
    // A skipped name still uses up one attempt.
    if (candidate.empty()) continue;
    // O_EXCL makes an existing name, even a dangling link, fail with EEXIST instead of being
    // opened.
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0) {
      *created = std::move(candidate);
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  // Set here because the last attempt may have been a skipped name that left errno unchanged.
  errno = EEXIST;
  return -1;
}
