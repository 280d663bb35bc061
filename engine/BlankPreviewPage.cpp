// The blank page the preview's browser loads to show nothing, and the naming of preview files.
#include "app/shell/MainFrame.h"
#include "platform/FileSystem.h"
#include "platform/SafeFileWriter.h"

namespace {

constexpr char16_t kBlankPage[] = u"<html><head><title></title></head><body></body></html>";
constexpr char16_t kPreviewFilePrefix[] = u"Tmp";
// Logged before the file layer's description of why: "... Disk full while accessing <path>.".
constexpr char16_t kBlankPageUnwritten[] = u"The empty preview page could not be written. ";
// Names tried before giving up when the pages of earlier names are still in the folder.
constexpr int kNameAttempts = 64;

}  // namespace

WString CMainFrame::MakePreviewFileName(const WString& folder) {
  if (folder.IsEmpty()) return WString();  // never fall back to the file-system root
  // Only the name is wanted, not the empty file that reserved it. ".tmp" becomes ".html" in the
  // file's own name (a ".tmp" in a folder name stays), and a name whose page is already there is
  // not reused.
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const WString reserved = CreateUniqueTempFile(folder, kPreviewFilePrefix);
    if (reserved.IsEmpty()) return reserved;
    DeleteFile(reserved);
    WString fileName = reserved.Mid(folder.GetLength());
    fileName.Replace(u".tmp", u".html");
    if (!PathExists(folder + fileName)) return folder + fileName;
  }
  return WString();
}

WString CMainFrame::MakeBlankPreviewPage() {
  // 1.-5. GetTempFolder makes the folder again if it went away since, and hands it out ending in
  // the separator.
  const WString name = MakePreviewFileName(GetTempFolder());
  if (name.IsEmpty()) return name;
  // 6.-7. The page; the path is returned even when it could not be written, which is logged.
  FileError failure = FileError::kNone;
  if (!WriteUtf16LeFile(name, kBlankPage, true, &failure)) {
    AppendLogLine(kBlankPageUnwritten + DescribeFileError(failure, name));
  }
  return name;
}
