/*
 * Answers path questions through POSIX calls on the native form of the path; an empty path never
 * counts as existing or as a folder.
 */
#include "platform/PathChecks.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/File.h"

bool PathExists(const WString& path) {
  if (path.IsEmpty()) return false;
  return ::access(NativePath(path).c_str(), F_OK) == 0;
}

bool IsDirectoryPath(const WString& path) {
  if (path.IsEmpty()) return false;
  struct stat st {};
  return ::stat(NativePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

WString GetSystemTempPath() {
  const char* fromEnvironment = std::getenv("TMPDIR");
  WString path = WString::FromUtf8(
      fromEnvironment != nullptr && *fromEnvironment != '\0' ? fromEnvironment : "/tmp");
  // Adds the separator only when it is missing, so "/tmp" and "/tmp/" both give "/tmp/".
  if (path.back() != u'/') path.push_back(u'/');
  return path;
}
