// Folder and name services: existence checks, folder creation, deletion, the system temporary
// folder and unique temporary names. Paths are WStrings using '/' as separator.
#pragma once

#include "platform/WString.h"

// True when a file or folder of that name exists (links are followed: a dangling one does not
// count).
bool PathExists(const WString& path);
// True when the path names a folder (a symbolic link to a folder counts as one).
bool IsDirectory(const WString& path);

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
