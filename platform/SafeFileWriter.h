// Writing a file so that a failed save never destroys an older file of the chosen name: the
// bytes go into a new file in the same folder, which takes the chosen name only once every byte
// has been written.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/File.h"
#include "platform/WString.h"

class SafeFileWriter {
 public:
  SafeFileWriter() = default;
  // A file not committed is removed; the chosen name keeps what it held.
  ~SafeFileWriter();
  SafeFileWriter(const SafeFileWriter&) = delete;
  SafeFileWriter& operator=(const SafeFileWriter&) = delete;

  // Starts the new file for path. False when it cannot be made: the folder is missing or not
  // writable, or path names a folder, an existing file the user may not write or one that
  // another opener holds locked (the archive being read, for one).
  bool Open(const WString& path);
  // Queues bytes for the file. After the first failed write every later call does nothing and
  // returns false, so a long writer may test only Commit.
  bool Write(const void* data, std::size_t size);
  bool Write(std::string_view bytes) { return Write(bytes.data(), bytes.size()); }
  // Writes what is queued, closes the file and gives it the chosen name. False when any write,
  // the close or the rename failed; the new file is then removed.
  bool Commit();
  // Why Open or Commit failed; kNone while nothing has.
  FileError GetError() const { return error_; }

 private:
  bool Flush();
  bool WriteAll(const char* data, std::size_t size);
  void Discard();

  int fd_ = -1;
  bool failed_ = false;
  FileError error_ = FileError::kNone;
  std::string target_;
  std::string temporary_;
  std::string pending_;
};

// text as UTF-16LE, behind the byte-order mark FF FE when byteOrderMark is set, written through
// SafeFileWriter. False when the file could not be written; failure, when given, then receives
// why.
bool WriteUtf16LeFile(const WString& path, std::u16string_view text, bool byteOrderMark,
                      FileError* failure = nullptr);
