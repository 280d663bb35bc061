#include "platform/SafeFileWriter.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/File.h"
#include "platform/FileSystem.h"
#include "platform/TextCodec.h"

namespace {

// Bytes queued before they go to the disk in one write.
constexpr std::size_t kWriteChunk = 1 << 20;
// Names tried for the new file before the open gives up.
constexpr int kNameAttempts = 100;
// UTF-16 units encoded per step of WriteUtf16LeFile.
constexpr std::size_t kEncodeUnits = 1 << 16;

// The file the chosen name stands for: a symbolic link is written through, as a plain open
// would, instead of being replaced by a file.
std::string ResolveTarget(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

// Whether another opener holds the existing file locked, as the program's own exclusive opens
// do: such a file is in use and is not replaced.
bool IsLockedByAnother(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return locked;
}

}  // namespace

SafeFileWriter::~SafeFileWriter() {
  Discard();
}

bool SafeFileWriter::Open(const WString& path) {
  Discard();
  error_ = FileError::kNone;
  if (path.IsEmpty()) {
    error_ = FileError::kBadPath;
    return false;
  }
  target_ = ResolveTarget(NativePath(path));
  // An existing file keeps its permissions, and one the user may not write is not replaced.
  mode_t mode = 0644;
  struct stat st {};
  if (::stat(target_.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode) || ::access(target_.c_str(), W_OK) != 0) {
      error_ = FileError::kAccessDenied;
      return false;
    }
    if (IsLockedByAnother(target_)) {
      error_ = FileError::kSharingViolation;
      return false;
    }
    mode = st.st_mode & 07777;
  }
  const std::size_t slash = target_.rfind('/');
  const std::string folder =
      slash == std::string::npos ? std::string() : target_.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target_ : target_.substr(slash + 1);
  static std::atomic<unsigned> calls{0};
  const std::string prefix = folder + "." + name + "." + std::to_string(::getpid()) + "-";
  const auto nameAt = [&](int) { return prefix + std::to_string(calls.fetch_add(1)) + ".tmp"; };
  const int fd = CreateFileUnderNewName(kNameAttempts, nameAt, 0600, &temporary_);
  if (fd < 0) {
    error_ = errno == EEXIST ? FileError::kGeneric : FileErrorFromErrno(errno, true);
    return false;
  }
  fd_ = fd;
  if (::fchmod(fd_, mode) == 0) return true;
  error_ = FileErrorFromErrno(errno, true);
  Discard();
  return false;
}

bool SafeFileWriter::Write(const void* data, std::size_t size) {
  if (fd_ < 0 || failed_) return false;
  if (pending_.size() + size <= kWriteChunk) {
    pending_.append(static_cast<const char*>(data), size);
    return true;
  }
  return Flush() && WriteAll(static_cast<const char*>(data), size);
}

bool SafeFileWriter::Flush() {
  const bool written = WriteAll(pending_.data(), pending_.size());
  pending_.clear();
  return written;
}

bool SafeFileWriter::WriteAll(const char* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size && !failed_) {
    const ssize_t n = ::write(fd_, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failed_ = true;
      error_ = n < 0 ? FileErrorFromErrno(errno, false) : FileError::kGeneric;
    } else
      done += static_cast<std::size_t>(n);
  }
  return !failed_;
}

bool SafeFileWriter::Commit() {
  if (fd_ < 0) return false;
  const bool written = !failed_ && Flush();
  const bool closed = ::close(fd_) == 0;
  if (written && !closed) error_ = FileErrorFromErrno(errno, false);
  fd_ = -1;
  const bool renamed = written && closed && ::rename(temporary_.c_str(), target_.c_str()) == 0;
  if (written && closed && !renamed) error_ = FileErrorFromErrno(errno, false);
  if (!renamed) {
    Discard();
    return false;
  }
  temporary_.clear();
  return true;
}

void SafeFileWriter::Discard() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temporary_.empty()) {
    ::unlink(temporary_.c_str());
    temporary_.clear();
  }
  pending_.clear();
  failed_ = false;
}

bool WriteUtf16LeFile(const WString& path, std::u16string_view text, bool byteOrderMark,
                      FileError* failure) {
  SafeFileWriter writer;
  bool written = writer.Open(path);
  if (written) {
    if (byteOrderMark) writer.Write(EncodeUtf16Le(u"\uFEFF"));
    for (std::size_t at = 0; at < text.size(); at += kEncodeUnits) {
      writer.Write(EncodeUtf16Le(text.substr(at, kEncodeUnits)));
    }
    written = writer.Commit();
  }
  if (!written && failure != nullptr) *failure = writer.GetError();
  return written;
}
