/*
 * Implements the picker service with the desktop dialogs and keeps the installed service in an
 * atomic pointer that defaults to them. Free functions run the installed service's picker on the
 * UI thread. PickSaveFile wraps the service's bare name with extension handling and the overwrite
 * question, and repeats the picker until the user accepts a name or cancels. The recorder stands
 * in for the desktop dialogs in tests: it serves queued answers first in, first out and keeps a
 * copy of each request.
 */
#include "platform/ui/FilePickers.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>

#include <atomic>

#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/Messages.h"
#include "platform/ui/WxString.h"

namespace {

class DesktopFilePickers : public FilePickerService {
 public:
  std::optional<WString> PickOpenFile(wxWindow* owner, const OpenFileRequest& request) override {
    long style = wxFD_OPEN;
    if (request.fileMustExist) style |= wxFD_FILE_MUST_EXIST;
    // A wildcard as initial name filters the list on other desktops; here the filter does
    // that, and a literal "*.olm" in the name field would only be in the user's way.
    const wxString initialName =
        request.initialFileName.Find(u'*') >= 0 ? wxString() : ToWx(request.initialFileName);
    wxFileDialog dialog(owner, wxFileSelectorPromptStr, wxString(), initialName,
                        DesktopFilter(request.filter), style);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return FromWx(dialog.GetPath());
  }

  // The desktop dialog's own overwrite question would ask about the name before the default
  // extension is added, so PickSaveFile asks instead.
  std::optional<WString> PickSaveFile(wxWindow* owner, const SaveFileRequest& request) override {
    const wxString title = request.title.IsEmpty() ? wxString("Save As") : ToWx(request.title);
    wxFileDialog dialog(owner, title, wxString(), wxString(), ToWx(request.filter), wxFD_SAVE);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return FromWx(dialog.GetPath());
  }

  std::optional<WString> PickFolder(wxWindow* owner, const FolderRequest& request) override {
    long style = wxDD_DEFAULT_STYLE;
    // Without the new-folder button, the user must pick a folder that already exists.
    if (!request.newFolderButton) style |= wxDD_DIR_MUST_EXIST;
    wxDirDialog dialog(owner, ToWx(request.title), wxString(), style);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return FromWx(dialog.GetPath());
  }
};

DesktopFilePickers g_desktopPickers;
// This pointer is read afresh on every pick, so a service installed between picks takes effect
// from the next one.
std::atomic<FilePickerService*> g_pickers{&g_desktopPickers};

}  // namespace

wxString DesktopFilter(const WString& filter) {
  WString desktop;
  bool inPattern = false;  // the parts alternate: description, pattern, description, ...
  for (char16_t ch : filter) {
    if (ch == u'|') {
      // Each '|' switches between description and pattern and is copied unchanged. In "Files
      // (*.OLM)|*.OLM" the description stays and the pattern becomes "*.[oO][lL][mM]"; non-ASCII
      // letters are copied as they are.
      inPattern = !inPattern;
      desktop.push_back(ch);
      continue;
    }
    const char16_t lower = ch >= u'A' && ch <= u'Z' ? ch - u'A' + u'a' : ch;
    if (inPattern && lower >= u'a' && lower <= u'z') {
      desktop += WString{u'[', lower, static_cast<char16_t>(lower - u'a' + u'A'), u']'};
    } else {
      desktop.push_back(ch);
    }
  }
  return ToWx(desktop);
}

FilePickerService* SetFilePickerService(FilePickerService* service) {
  return g_pickers.exchange(service != nullptr ? service : &g_desktopPickers);
}

std::optional<WString> PickOpenFile(wxWindow* owner, const OpenFileRequest& request) {
  std::optional<WString> chosen;
  // The lambda writes chosen by reference, which works only because the caller waits until the UI
  // thread has run it.
  RunOnUiThread([&] { chosen = g_pickers.load()->PickOpenFile(owner, request); });
  return chosen;
}

std::optional<WString> PickFolder(wxWindow* owner, const FolderRequest& request) {
  std::optional<WString> chosen;
  RunOnUiThread([&] { chosen = g_pickers.load()->PickFolder(owner, request); });
  return chosen;
}

const char16_t kOverwriteCaption[] = u"Confirm Save As";

WString OverwriteQuestion(const WString& fileTitle) {
  return fileTitle + u" already exists.\nDo you want to replace it?";
}

std::optional<SaveFileChoice> PickSaveFile(wxWindow* owner, const SaveFileRequest& request) {
  const WString extension = u"." + request.defaultExtension;
  while (true) {
    std::optional<WString> chosen;
    RunOnUiThread([&] { chosen = g_pickers.load()->PickSaveFile(owner, request); });
    // An empty path counts as cancelled, the same as no answer at all.
    if (!chosen || chosen->IsEmpty()) return std::nullopt;
    SaveFileChoice choice{*chosen, WString()};
    // With defaultExtension "OLMKOVRIN", a chosen "/home/a/report" becomes
    // "/home/a/report.OLMKOVRIN", while "/home/a/x.olmkovrin" is kept as it is because the
    // comparison ignores case.
    if (!request.defaultExtension.IsEmpty() &&
        choice.path.Right(extension.GetLength()).CompareNoCase(extension) != 0) {
      choice.path += extension;
    }
    // ReverseFind gives -1 when there is no slash, so Mid(0) keeps the whole path as the title.
    choice.fileTitle = choice.path.Mid(choice.path.ReverseFind(u'/') + 1);
    if (!request.overwritePrompt || !PathExists(choice.path)) return choice;
    // The owner is passed as a MessageTarget through dynamic_cast, which gives null when the
    // window is not one; any answer but Yes loops back to the picker.
    if (ShowMessageBox(dynamic_cast<MessageTarget*>(owner), OverwriteQuestion(choice.fileTitle),
                       kOverwriteCaption, MB_YESNO | MB_ICONWARNING) == IDYES) {
      return choice;
    }
  }
}

std::optional<WString> FilePickerRecorder::PickOpenFile(wxWindow*, const OpenFileRequest& request) {
  std::lock_guard lock(mutex_);
  openFileRequests_.push_back(request);
  return NextAnswer();
}

std::optional<WString> FilePickerRecorder::PickSaveFile(wxWindow*, const SaveFileRequest& request) {
  std::lock_guard lock(mutex_);
  saveFileRequests_.push_back(request);
  return NextAnswer();
}

std::optional<WString> FilePickerRecorder::PickFolder(wxWindow*, const FolderRequest& request) {
  std::lock_guard lock(mutex_);
  folderRequests_.push_back(request);
  return NextAnswer();
}

// The public pickers hold mutex_ while NextAnswer pops, so it takes no lock of its own.
std::optional<WString> FilePickerRecorder::NextAnswer() {
  // An empty queue answers as cancelled, and a queued nullopt cancels one request.
  if (answers_.empty()) return std::nullopt;
  std::optional<WString> answer = std::move(answers_.front());
  answers_.pop_front();
  return answer;
}

void FilePickerRecorder::QueueAnswer(std::optional<WString> answer) {
  std::lock_guard lock(mutex_);
  answers_.push_back(std::move(answer));
}

std::vector<OpenFileRequest> FilePickerRecorder::OpenFileRequests() const {
  std::lock_guard lock(mutex_);
  // Returns a copy taken under the lock, so tests can read it while pickers still run.
  return openFileRequests_;
}

std::vector<SaveFileRequest> FilePickerRecorder::SaveFileRequests() const {
  std::lock_guard lock(mutex_);
  return saveFileRequests_;
}

std::vector<FolderRequest> FilePickerRecorder::FolderRequests() const {
  std::lock_guard lock(mutex_);
  return folderRequests_;
}
