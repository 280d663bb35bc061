/*
 * Builds the path of the preview folder under a base path and refuses it when it is not a plain
 * folder of this user. It also deletes inside that folder without following links. Each delete
 * first checks with symlink_status that the target is a real folder, lists the entries before
 * removing any, and recurses depth first. Every filesystem error is taken into an error_code and
 * ignored.
 */
#include "app/shell/TempFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/File.h"
#include "platform/FileSystem.h"

const char16_t kTempFolderName[] = u"ZelqorQUILLONTmpv2";

namespace {

namespace fs = std::filesystem;

WString WithSeparator(WString path) {
  // Adds a slash only to a non-empty path that lacks one: "/tmp" becomes "/tmp/", "/tmp/" stays as
  // it is, and "" stays empty.
  if (!path.IsEmpty() && path.back() != u'/') path += u'/';
  return path;
}

// The folder's path without a trailing separator, so that a link is seen as a link.
fs::path FolderPath(const WString& path) {
  std::string native = NativePath(path);
  while (native.size() > 1 && native.back() == '/') native.pop_back();
  return fs::path(native);
}

// True when path exists and is something other than a plain folder owned by this user.
bool IsForeignOrLink(const WString& path) {
  struct stat info {};
  if (::lstat(NativePath(path).c_str(), &info) != 0) return false;
  // lstat reports on a link itself, so a link to a folder fails S_ISDIR. A path that cannot be
  // examined counts as not foreign.
  return !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid();
}

bool IsPlainFolder(const fs::path& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() == fs::file_type::directory;
}

bool IsReadOnlyFile(const fs::file_status& status) {
  return status.type() == fs::file_type::regular &&
         (status.permissions() & fs::perms::owner_write) == fs::perms::none;
}

// The folder's entries, read before anything is deleted from it.
std::vector<fs::directory_entry> ListEntries(const fs::path& folder) {
  std::vector<fs::directory_entry> entries;
  std::error_code ec;
  // An error when opening or advancing ends the list with the entries read so far.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    entries.push_back(*it);
  }
  return entries;
}

void DeleteContents(const fs::path& folder) {
  for (const fs::directory_entry& entry : ListEntries(folder)) {
    std::error_code ec;
    const fs::file_status status = entry.symlink_status(ec);
    if (ec) continue;
    // Only a real folder is entered. symlink_status sees a link as a link, so the else branch
    // removes the link and never its target.
    if (status.type() == fs::file_type::directory) {
      DeleteContents(entry.path());
      fs::remove(entry.path(), ec);
    } else if (!IsReadOnlyFile(status)) {
      fs::remove(entry.path(), ec);
    }
  }
}

}  // namespace

WString MakeTempFolder(const WString& base) {
  const WString path = WithSeparator(base.IsEmpty() ? GetSystemTempPath() : base) + kTempFolderName;
  ::mkdir(NativePath(path).c_str(), 0700);
  if (IsForeignOrLink(path)) return WString();
  return WithSeparator(path);
}

void DeleteFolderContentsAt(const WString& path) {
  if (path.IsEmpty()) return;
  const fs::path folder = FolderPath(path);
  if (!IsPlainFolder(folder)) return;
  DeleteContents(folder);
}

void DeleteFolderAt(const WString& path) {
  if (path.IsEmpty()) return;
  const fs::path folder = FolderPath(path);
  if (!IsPlainFolder(folder)) return;
  DeleteContents(folder);
  std::error_code ec;
  fs::remove(folder, ec);
}
