// Folder and name services: existence checks, folder creation, deletion, the system temporary
// folder and unique temporary names. Paths are WStrings using '/' as separator.
#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/WString.h"

// True when a file or folder of that name exists (links are followed: a dangling one does not
// count).
bool PathExists(const WString& path);
// True when the path names a folder (a symbolic link to a folder counts as one).
bool IsDirectory(const WString& path);

// Which file a path names: the device it lives on and its number there. Two paths name the same
// file (through links, or as hard links) when their identities are equal.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  auto operator<=>(const FileIdentity&) const = default;
};
// The identity of the file the path names, links followed; false when it names nothing.
bool GetFileIdentity(const WString& path, FileIdentity* identity);

// True when the path lies on one of the kernel's virtual file systems (process and kernel
// information and controls: proc, sysfs, cgroup and the like). They hold no user files, and
// proc's links lead back into the whole file system under other names.
bool IsOnKernelFileSystem(const WString& path);

// Creates one folder; false when it exists already or cannot be made.
bool CreateDirectory(const WString& path);

// Removes one file (or link); false when nothing was removed.
bool DeleteFile(const WString& path);

// The user's temporary folder ($TMPDIR, else /tmp), always ending in '/'.
WString GetSystemTempPath();

// Creates an empty file "<folder><prefix><hex>.tmp" whose name did not exist before, starting
// from a time-based number and counting up, and returns its path; an empty string when none can
// be made. folder must end in '/'.
WString CreateUniqueTempFile(const WString& folder, const WString& prefix);

// Creates a file under the first name among nameAt(0), nameAt(1), ... (attempts names at most,
// native paths; an empty name is passed over) that does not exist yet, never opening an existing
// file, and returns its descriptor, open for writing, with the name in *created. -1 when a name
// fails for another reason than being taken (errno tells which) or every name is taken (errno is
// EEXIST).
int CreateFileUnderNewName(int attempts, const std::function<std::string(int)>& nameAt,
                           unsigned mode, std::string* created);
