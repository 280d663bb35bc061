// Questions about paths that the dialogs and the engine ask of the file system.
#pragma once

#include "platform/WString.h"

// True when a file or folder of that name exists (a folder passes as well as a file).
bool PathExists(const WString& path);

// True when the path names a folder (a symbolic link to a folder counts as one).
bool IsDirectoryPath(const WString& path);

// The user's temporary folder ($TMPDIR, else /tmp), always ending in the path separator.
WString GetSystemTempPath();
