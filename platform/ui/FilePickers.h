// The open-file, save-file and folder pickers as a replaceable service: the program shows the
// desktop's file and folder dialogs, tests install a recorder that answers from a script.
// Callable from any thread; the dialog runs on the UI thread while the caller waits.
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

struct SaveFileRequest {
  // Without the dot: "OLMKOVRIN". Added behind a dot to a chosen name that does not end in it.
  WString defaultExtension;
  // Pairs of description and pattern, "|"-separated. Patterns may lack the dot ("*OLMKOVRIN"),
  // so the desktop dialog adds no extension of its own.
  WString filter;
  WString title;                // empty: "Save As"
  bool overwritePrompt = true;  // ask before an existing file is replaced
};

// The file a save picker settled on.
struct SaveFileChoice {
  WString path;       // full path, default extension included
  WString fileTitle;  // the name without its folder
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
  // The name as the user gave it, before the default extension is added.
  virtual std::optional<WString> PickSaveFile(wxWindow* owner, const SaveFileRequest& request) = 0;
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

// The save picker: adds the default extension unless the chosen name already ends in it (any
// letter case), then, with overwritePrompt, asks through the message-box service whether an
// existing file of the final name is to be replaced; No shows the picker again.
std::optional<SaveFileChoice> PickSaveFile(wxWindow* owner, const SaveFileRequest& request);

// The overwrite question's text and caption.
WString OverwriteQuestion(const WString& fileTitle);
extern const char16_t kOverwriteCaption[];

// Records every request and answers from a script; a request with no answer queued is
// answered as cancelled. Thread-safe.
class FilePickerRecorder : public FilePickerService {
 public:
  std::optional<WString> PickOpenFile(wxWindow* owner, const OpenFileRequest& request) override;
  std::optional<WString> PickSaveFile(wxWindow* owner, const SaveFileRequest& request) override;
  std::optional<WString> PickFolder(wxWindow* owner, const FolderRequest& request) override;

  void QueueAnswer(std::optional<WString> answer);
  std::vector<OpenFileRequest> OpenFileRequests() const;
  std::vector<SaveFileRequest> SaveFileRequests() const;
  std::vector<FolderRequest> FolderRequests() const;

 private:
  std::optional<WString> NextAnswer();

  mutable std::mutex mutex_;
  std::deque<std::optional<WString>> answers_;
  std::vector<OpenFileRequest> openFileRequests_;
  std::vector<SaveFileRequest> saveFileRequests_;
  std::vector<FolderRequest> folderRequests_;
};
