#include "platform/SafeFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "platform/File.h"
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

}  // namespace

SafeFileWriter::~SafeFileWriter() {
  Discard();
}

bool SafeFileWriter::Open(const WString& path) {
  Discard();
  if (path.IsEmpty()) return false;
  target_ = ResolveTarget(NativePath(path));
  // An existing file keeps its permissions, and one the user may not write is not replaced.
  mode_t mode = 0644;
  struct stat st {};
  if (::stat(target_.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode) || ::access(target_.c_str(), W_OK) != 0) return false;
    mode = st.st_mode & 07777;
  }
  const std::size_t slash = target_.rfind('/');
  const std::string folder =
      slash == std::string::npos ? std::string() : target_.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target_ : target_.substr(slash + 1);
  static std::atomic<unsigned> calls{0};
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%d-%u.tmp", static_cast<int>(::getpid()),
                  calls.fetch_add(1));
    const std::string candidate = folder + "." + name + suffix;
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      fd_ = fd;
      temporary_ = candidate;
      if (::fchmod(fd_, mode) == 0) return true;
      Discard();
      return false;
    }
    if (errno != EEXIST) return false;
  }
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
    if (n <= 0)
      failed_ = true;
    else
      done += static_cast<std::size_t>(n);
  }
  return !failed_;
}

bool SafeFileWriter::Commit() {
  if (fd_ < 0) return false;
  const bool written = !failed_ && Flush();
  const bool closed = ::close(fd_) == 0;
  fd_ = -1;
  if (!written || !closed || ::rename(temporary_.c_str(), target_.c_str()) != 0) {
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

bool WriteUtf16LeFile(const WString& path, std::u16string_view text, bool byteOrderMark) {
  SafeFileWriter writer;
  if (!writer.Open(path)) return false;
  if (byteOrderMark) writer.Write(EncodeUtf16Le(u"\uFEFF"));
  for (std::size_t at = 0; at < text.size(); at += kEncodeUnits) {
    writer.Write(EncodeUtf16Le(text.substr(at, kEncodeUnits)));
  }
  return writer.Commit();
}
