// The open-file and folder pickers as a replaceable service: the program shows the desktop's
// file and folder dialogs, tests install a recorder that answers from a script. Callable from
// any thread; the dialog runs on the UI thread while the caller waits.
#pragma once

#include <wx/window.h>

#include <deque>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/WString.h"

struct OpenFileRequest {
  WString defaultExtension;  // without the dot
  WString initialFileName;
  // Pairs of description and pattern, "|"-separated: ".olm Files (*.olm)|*olm".
  WString filter;
  bool fileMustExist = true;
};

struct FolderRequest {
  WString title;
  bool newFolderButton = false;  // the user may create a folder from the picker
};

class FilePickerService {
 public:
  virtual ~FilePickerService() = default;
  // The chosen full path, or nothing when the user cancelled.
  virtual std::optional<WString> PickOpenFile(wxWindow* owner, const OpenFileRequest& request) = 0;
  virtual std::optional<WString> PickFolder(wxWindow* owner, const FolderRequest& request) = 0;
};

// The filter as the desktop's file dialog takes it. The program's patterns mean any letter
// case (an archive may be "x.OLM"), while GTK matches them by case: each ASCII letter becomes the
// class of both its cases ("*olm" gives "*[oO][lL][mM]"). Descriptions stay as they are.
wxString DesktopFilter(const WString& filter);

// Installs the service (nullptr restores the desktop dialogs); returns the previous one.
FilePickerService* SetFilePickerService(FilePickerService* service);

std::optional<WString> PickOpenFile(wxWindow* owner, const OpenFileRequest& request);
std::optional<WString> PickFolder(wxWindow* owner, const FolderRequest& request);

// Records every request and answers from a script; a request with no answer queued is
// answered as cancelled. Thread-safe.
class FilePickerRecorder : public FilePickerService {
 public:
  std::optional<WString> PickOpenFile(wxWindow* owner, const OpenFileRequest& request) override;
  std::optional<WString> PickFolder(wxWindow* owner, const FolderRequest& request) override;

  void QueueAnswer(std::optional<WString> answer);
  std::vector<OpenFileRequest> OpenFileRequests() const;
  std::vector<FolderRequest> FolderRequests() const;

 private:
  std::optional<WString> NextAnswer();

  mutable std::mutex mutex_;
  std::deque<std::optional<WString>> answers_;
  std::vector<OpenFileRequest> openFileRequests_;
  std::vector<FolderRequest> folderRequests_;
};
