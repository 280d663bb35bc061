// Binary file access in the manner the system's file class offers it: a failed open is
// reported by the return value, a failed read, write or seek throws FileException.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/WString.h"

class FileException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Why an open failed, in the causes the system's file layer reports.
enum class FileError {
  kNone,
  kGeneric,
  kFileNotFound,
  kBadPath,
  kTooManyOpenFiles,
  kAccessDenied,      // also a folder, a device or a named pipe: only regular files open
  kSharingViolation,  // another opener holds the file's lock
  kDiskFull,
  kHardIO,
};

// The cause of a failed open or write from the system's error number. A missing name while
// creating means a missing folder on the way to it.
FileError FileErrorFromErrno(int error, bool creating);

// The file layer's description of a cause, naming the file (its path as it was given; "an
// unnamed file" when that is empty): "Access to /tmp/x.txt was denied.".
WString DescribeFileError(FileError cause, const WString& fileName);

class File {
 public:
  File() = default;
  ~File();
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // Opens for reading without sharing: an advisory exclusive lock keeps a second exclusive
  // opener out. False when the file cannot be opened, is locked or is not a regular file (a
  // folder, a device, a named pipe).
  bool OpenReadExclusive(const WString& path);
  // Creates or truncates the file and opens it for reading and writing, exclusively.
  bool CreateReadWrite(const WString& path);
  // The cause of the last failed open; kNone after a successful one.
  FileError GetOpenError() const { return openError_; }

  bool IsOpen() const { return fd_ >= 0; }
  void Close();

  std::uint64_t GetLength() const;
  // Reads up to count bytes; fewer only at the end of the file. Throws on a read error.
  std::size_t Read(void* buffer, std::size_t count);
  // Reads like Read from offset, without moving the file position; several threads may read
  // at once.
  std::size_t ReadAt(std::uint64_t offset, void* buffer, std::size_t count);
  // Writes all count bytes or throws.
  void Write(const void* buffer, std::size_t count);

 private:
  bool OpenLocked(const WString& path, int flags);
  void RequireOpen(const char* what) const;

  int fd_ = -1;
  FileError openError_ = FileError::kNone;
};

// The file-system path of a WString (UTF-8 on this platform) and back. A path whose bytes are
// not UTF-8 survives the round trip (see DecodeFileName); shown, its odd bytes read as U+FFFD.
std::string NativePath(const WString& path);
WString PathFromNative(std::string_view native);
