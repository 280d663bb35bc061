// Modal message boxes as a replaceable service: the program shows dialogs, tests record the
// calls and give scripted answers. Style bits and results keep their traditional values.
#pragma once

#include <mutex>
#include <vector>

#include "platform/Messages.h"
#include "platform/WString.h"

constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_OKCANCEL = 0x00000001;
constexpr UINT MB_YESNO = 0x00000004;
constexpr UINT MB_ICONQUESTION = 0x00000020;
constexpr UINT MB_ICONWARNING = 0x00000030;  // also MB_ICONEXCLAMATION
constexpr UINT MB_ICONINFORMATION = 0x00000040;
constexpr UINT MB_TYPEMASK = 0x0000000F;
constexpr UINT MB_ICONMASK = 0x000000F0;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

class MessageBoxService {
 public:
  virtual ~MessageBoxService() = default;
  // Shows the box modally on the UI thread and returns the button chosen.
  virtual int Show(HWND owner, const WString& text, const WString& caption, UINT style) = 0;
};

// Installs the service (nullptr restores the default, which answers IDOK/IDYES without showing
// anything); returns the previous one.
MessageBoxService* SetMessageBoxService(MessageBoxService* service);

// Shows a box from any thread: the service runs on the UI thread and the caller waits. While
// boxes are silenced it shows nothing and answers IDCANCEL. A box the UI thread asks for shows at
// once; a worker's box asked for while another box or a modal dialog is up waits until none is,
// behind the workers' boxes asked for before it, so that it never opens over a question or a
// dialog and takes the key meant for it.
int ShowMessageBox(HWND owner, const WString& text, const WString& caption, UINT style);

// A modal dialog of the program's opening and closing on the UI thread: while any is up, a
// worker's box waits as it waits for another box, so that it never opens over the dialog and
// takes the key meant for it. Calls may nest (a box itself may be told more than once) and must
// balance; the last close lets the waiting boxes show.
void ModalDialogOpened();
void ModalDialogClosed();

// Silences every box from now on, or lets them show again. A closing program silences them, so
// that no worker still ending shows one after the user's answer. Whether a box shows is decided
// on the UI thread, so a box that a worker asked for and that has not reached that thread yet is
// not shown either; the workers' boxes waiting for another box to close are answered IDCANCEL at
// once.
void SilenceMessageBoxes(bool silent);

// The application's title, the caption of the framework's own boxes.
void SetApplicationTitle(const WString& title);
WString GetApplicationTitle();

// The framework's own box: the application's title as caption, OK with the warning icon by
// default.
int AfxMessageBox(const WString& text, UINT style = MB_OK | MB_ICONWARNING);

// Records every box and answers from a script (IDOK, or IDYES for a Yes/No box, once the
// script is used up). Thread-safe.
class MessageBoxRecorder : public MessageBoxService {
 public:
  struct Call {
    HWND owner;
    WString text;
    WString caption;
    UINT style;
  };
  int Show(HWND owner, const WString& text, const WString& caption, UINT style) override;
  void QueueAnswer(int answer);
  std::vector<Call> Calls() const;
  std::vector<WString> Texts() const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<Call> calls_;
  std::vector<int> answers_;
};
