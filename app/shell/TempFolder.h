// The folder that holds the preview pages: where it lies, how it is emptied and removed.
// Deletion never follows a symbolic link: a link inside the folder is removed as a link, and a
// folder that is itself a link is left alone.
#pragma once

#include "platform/WString.h"

extern const char16_t kTempFolderName[];  // "ZelqorQUILLONTmpv2"

// base + separator (when base lacks one) + the folder name + separator; base empty means the
// system's temporary folder. The folder is created when missing (a failure is ignored). An
// existing path that is not a plain folder of this user (a link, a file, another user's folder)
// gives an empty string, so nothing is written into or deleted from it.
WString MakeTempFolder(const WString& base);

// Deletes every file and subfolder below path, depth first, and leaves path itself. A file
// without write permission stays, and with it the folders above it. Failures are silent; an
// empty path deletes nothing.
void DeleteFolderContentsAt(const WString& path);

// Deletes the folder's contents and then the folder.
void DeleteFolderAt(const WString& path);
