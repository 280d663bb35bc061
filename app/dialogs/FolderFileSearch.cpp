#include "app/dialogs/FolderFileSearch.h"

#include <filesystem>
#include <set>

#include "platform/File.h"

namespace {

WString JoinPath(const WString& folder, const WString& name) {
  if (!folder.IsEmpty() && folder.back() == u'/') return folder + name;
  return folder + u"/" + name;
}

bool HasExtension(const WString& name, const WString& extension) {
  const int dot = name.ReverseFind(u'.');
  return dot >= 0 && name.Mid(dot + 1).CompareNoCase(extension) == 0;
}

class Walk {
 public:
  Walk(const WString& extension, FolderFileSearchListener& listener)
      : m_extension(extension), m_listener(listener) {}

  void SearchFolder(const WString& folder) {
    namespace fs = std::filesystem;
    if (!EnterFolder(folder)) return;
    // A failure inside one folder ends the walk of that folder only; the folder above goes on.
    try {
      std::error_code error;
      fs::directory_iterator walk(NativePath(folder), error);
      for (; !error && walk != fs::directory_iterator() && m_listener.KeepWalking();
           walk.increment(error)) {
        // The name as the file system has it: a name that is not UTF-8 still names its file.
        const WString name = PathFromNative(walk->path().filename().native());
        const WString path = JoinPath(folder, name);
        m_listener.Visited(path);
        std::error_code statusError;
        const fs::file_status status = walk->status(statusError);
        if (statusError) continue;
        if (fs::is_directory(status)) {
          SearchFolder(path);
        } else if (fs::is_regular_file(status) && HasExtension(name, m_extension)) {
          ReportFound(path);
        }
      }
    } catch (const std::exception&) {
    }
  }

 private:
  // False for a folder this search has entered before (through a symbolic link), one on the
  // kernel's virtual file systems, or one that cannot be examined.
  bool EnterFolder(const WString& folder) {
    FileIdentity identity;
    if (!GetFileIdentity(folder, &identity) || IsOnKernelFileSystem(folder)) return false;
    return m_foldersEntered.insert(identity).second;
  }

  // Which file it is, is asked as it is found: a file gone since the walk saw it is skipped.
  void ReportFound(const WString& path) {
    FileIdentity identity;
    if (GetFileIdentity(path, &identity)) m_listener.Found(path, identity);
  }

  const WString& m_extension;
  FolderFileSearchListener& m_listener;
  // Folders entered by this search: a symbolic link back into the tree is not walked again.
  std::set<FileIdentity> m_foldersEntered;
};

}  // namespace

void SearchFolderForFiles(const WString& folder, const WString& extension,
                          FolderFileSearchListener& listener) {
  Walk(extension, listener).SearchFolder(folder);
}
