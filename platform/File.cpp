/*
 * Converts WString paths to native bytes, turns system error numbers into FileError causes and
 * messages, and builds File on a POSIX descriptor. Both public opens go through OpenLocked, which
 * refuses anything but a regular file, opens without blocking, takes a non-blocking exclusive
 * flock, then clears O_NONBLOCK; openError_ records the cause of each outcome. Every I/O method
 * first checks the descriptor with RequireOpen, then loops over system calls until done, retrying
 * on EINTR and throwing FileException on any other failure.
 */
#include "platform/File.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/TextCodec.h"

std::string NativePath(const WString& path) {
  return EncodeFileName(path);
}

WString PathFromNative(std::string_view native) {
  return DecodeFileName(native);
}

FileError FileErrorFromErrno(int error, bool creating) {
  switch (error) {
    case ENOENT:
      // With O_CREAT a missing file is made, so ENOENT while creating can only mean a folder on
      // the way is missing.
      return creating ? FileError::kBadPath : FileError::kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return FileError::kBadPath;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return FileError::kAccessDenied;
    case EMFILE:
    case ENFILE:
      return FileError::kTooManyOpenFiles;
    // A non-blocking flock that finds the file locked by another descriptor fails with this error.
    case EWOULDBLOCK:
    case ETXTBSY:
      return FileError::kSharingViolation;
    case ENOSPC:
    case EDQUOT:
      return FileError::kDiskFull;
    case EIO:
      return FileError::kHardIO;
    default:
      return FileError::kGeneric;
  }
}

WString DescribeFileError(FileError cause, const WString& fileName) {
  // Stays for kGeneric and for any cause the switch does not list.
  const char16_t* text = u"An unknown error occurred while accessing %1.";
  switch (cause) {
    case FileError::kNone:
      text = u"No error occurred.";
      break;
    case FileError::kGeneric:
      break;
    case FileError::kFileNotFound:
      text = u"%1 was not found.";
      break;
    case FileError::kBadPath:
      text = u"%1 contains an incorrect path.";
      break;
    case FileError::kTooManyOpenFiles:
      text = u"Could not open %1 because there are too many open files.";
      break;
    case FileError::kAccessDenied:
      text = u"Access to %1 was denied.";
      break;
    case FileError::kSharingViolation:
      text = u"Encountered a sharing violation while accessing %1.";
      break;
    case FileError::kDiskFull:
      text = u"Disk full while accessing %1.";
      break;
    case FileError::kHardIO:
      text = u"Encountered a hardware I/O error while accessing %1.";
      break;
  }
  WString description(text);
  // For kFileNotFound and "/tmp/a" this gives "/tmp/a was not found."; with an empty name, "an
  // unnamed file was not found.".
  description.Replace(u"%1", fileName.empty() ? std::u16string_view(u"an unnamed file")
                                              : std::u16string_view(fileName));
  return description;
}

File::~File() {
  Close();
}

// Only regular files are opened. Anything else is refused by its type before any open, so a
// device's driver never sees the open; the open does not block either, so a named pipe put in
// a regular file's place meanwhile is refused at once instead of holding the caller until a
// writer appears.
bool File::OpenLocked(const WString& path, int flags) {
  // Reopening releases the earlier descriptor and its lock first.
  Close();
  const bool creating = (flags & O_CREAT) != 0;
  const std::string native = NativePath(path);
  struct stat st {};
  // A failed stat, such as for a file still to be created, is not an error here; the open decides.
  if (::stat(native.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    openError_ = FileError::kAccessDenied;
    return false;
  }
  // 0644 applies only when O_CREAT makes the file, after the process umask.
  const int fd = ::open(native.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) {
    openError_ = FileErrorFromErrno(errno, creating);
    return false;
  }
  // Checked again on the descriptor itself, since the path may have been replaced between stat and
  // open.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    openError_ = FileError::kAccessDenied;
  } else if (::flock(fd, LOCK_EX | LOCK_NB) != 0 ||
             ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    // errno comes from whichever of flock or fcntl failed; every failure here closes the new
    // descriptor.
    openError_ = FileErrorFromErrno(errno, creating);
  } else {
    openError_ = FileError::kNone;
    fd_ = fd;
    return true;
  }
  ::close(fd);
  return false;
}

bool File::OpenReadExclusive(const WString& path) {
  return OpenLocked(path, O_RDONLY);
}

bool File::CreateReadWrite(const WString& path) {
  if (!OpenLocked(path, O_RDWR | O_CREAT)) return false;
  // Truncating only after the lock is held keeps a file another opener has locked from being
  // emptied, as O_TRUNC at open would.
  if (::ftruncate(fd_, 0) != 0) {
    openError_ = FileErrorFromErrno(errno, true);
    // A failed create leaves the File closed, not open on a half-prepared file.
    Close();
    return false;
  }
  return true;
}

void File::Close() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

void File::RequireOpen(const char* what) const {
  if (fd_ < 0) throw FileException(std::string(what) + ": file not open");
}

std::uint64_t File::GetLength() const {
  RequireOpen("length");
  struct stat st {};
  if (::fstat(fd_, &st) != 0) throw FileException(std::strerror(errno));
  return static_cast<std::uint64_t>(st.st_size);
}

namespace {

// Reads until count bytes are in or the file ends; readSome(out, want, done) is one system read.
template <typename ReadSome>
std::size_t ReadFully(void* buffer, std::size_t count, ReadSome readSome) {
  auto* out = static_cast<char*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    // done is passed so that positional reads can work out where the next piece starts.
    const ssize_t n = readSome(out + done, count - done, done);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw FileException(std::strerror(errno));
    }
    // End of file: the count so far is returned, short of count.
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

}  // namespace

std::size_t File::Read(void* buffer, std::size_t count) {
  RequireOpen("read");
  return ReadFully(buffer, count, [this](char* out, std::size_t want, std::size_t) {
    return ::read(fd_, out, want);
  });
}

std::size_t File::ReadAt(std::uint64_t offset, void* buffer, std::size_t count) {
  RequireOpen("read");
  // off_t is signed, so larger offsets are refused before any read.
  if (offset > static_cast<std::uint64_t>(INT64_MAX)) throw FileException("seek failed");
  return ReadFully(buffer, count, [this, offset](char* out, std::size_t want, std::size_t done) {
    // With offset 100 and a first read of 40 bytes, the next pread starts at 140.
    return ::pread(fd_, out, want, static_cast<off_t>(offset + done));
  });
}

void File::Write(const void* buffer, std::size_t count) {
  RequireOpen("write");
  const auto* in = static_cast<const char*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    // write may take fewer bytes than asked; the loop carries on from where it stopped.
    const ssize_t n = ::write(fd_, in + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw FileException(std::strerror(errno));
    }
    done += static_cast<std::size_t>(n);
  }
}
