// Binary file access in the manner the system's file class offers it: a failed open is
// reported by the return value, a failed read, write or seek throws FileException.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/WString.h"

class FileException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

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

  bool IsOpen() const { return fd_ >= 0; }
  void Close();

  std::uint64_t GetLength() const;
  std::uint64_t GetPosition() const;
  // Seeks from the beginning of the file.
  void Seek(std::uint64_t offset);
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
};

// The file-system path of a WString (UTF-8 on this platform).
std::string NativePath(const WString& path);
