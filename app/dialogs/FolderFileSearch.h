// The archive search's walk: a folder and its subfolders searched for files of one extension,
// without a window. The search dialog runs it on its worker and shows what it reports.
#pragma once

#include "platform/FileSystem.h"
#include "platform/WString.h"

// What a search reports while it walks, on the walking thread.
class FolderFileSearchListener {
 public:
  virtual ~FolderFileSearchListener() = default;
  // Asked before each entry; false ends the whole walk.
  virtual bool KeepWalking() = 0;
  // Every entry the walk reaches, file or folder, before it is examined.
  virtual void Visited(const WString& path) = 0;
  // A regular file with the extension, and which file it is.
  virtual void Found(const WString& path, const FileIdentity& identity) = 0;
};

// Walks folder and its subfolders depth first, in the order the file system lists them. A file
// is found when it is a regular file (a pipe or device named like one would block whoever opens
// it) and the text after the last "." of its name equals extension, letter case aside; a file
// gone since the walk saw it is passed over. Paths keep the file system's own bytes, also where
// they are not UTF-8. A folder reached a second time (through a symbolic link), one on the
// kernel's virtual file systems, or one that cannot be examined is not walked; a failure inside
// one folder ends the walk of that folder only.
void SearchFolderForFiles(const WString& folder, const WString& extension,
                          FolderFileSearchListener& listener);
