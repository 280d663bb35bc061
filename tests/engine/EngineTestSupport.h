// A real main frame for the engine's tests, with the UI dispatcher installed so that workers
// reach the windows the way they do in the program, and a way to run Open on an archive.
#pragma once

#include <wx/gdicmn.h>
#include <wx/timer.h>

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "app/shell/ShellTestSupport.h"
#include "app/tree/XHtmlTree.h"
#include "platform/ui/WxDispatcher.h"

// What happens around a confirmed close, in order: every box ("box: " and its text), the marks a
// test adds, and the process exit ("exit", or "exit before the worker ended"). Installed as the
// message-box service and the frame's process exit. Once the close question has been answered
// Yes, afterCloseAnswer is queued on the UI thread, where the closing frame serves it while it
// waits for its worker. Any thread may add.
class CloseSequence : public MessageBoxRecorder {
 public:
  CloseSequence(CMainFrame* frame, std::function<void()> afterCloseAnswer);
  ~CloseSequence() override;
  CloseSequence(const CloseSequence&) = delete;
  CloseSequence& operator=(const CloseSequence&) = delete;

  int Show(HWND owner, const WString& text, const WString& caption, UINT style) override;
  void Add(const std::string& event);
  std::vector<std::string> Events() const;

 private:
  std::function<void()> afterCloseAnswer_;
  MessageBoxService* previous_;
  mutable std::mutex mutex_;
  std::vector<std::string> events_;
};

// A window size as the tests and pictures name it: "1024x768".
std::string SizeName(const wxSize& size);

class EngineFrameTest : public ShellFrameTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs Open: the file-selection dialog is answered with archivePath (and the test's temporary
  // base); afterDialog runs right after the dialog closed. Returns when no worker is alive.
  void OpenArchive(const std::string& archivePath,
                   const std::function<void()>& afterDialog = nullptr);
  // Runs Open on an archive generated into the scratch folder: two accounts of four folders,
  // fourteen messages in each with an attachment, and the local address book, calendar and notes.
  void OpenGeneratedArchive();
  // Runs Open on a small generated archive ("Long Names.olm") of contacts contacts and groups
  // whose first group's five members have names of nameLength characters.
  void OpenLongNamesArchive(std::size_t nameLength, int contacts);
  // Once a worker has started, runs step on the UI thread at every turn of the event loop until
  // step returns true or the worker has ended.
  void WhileWorkerRuns(std::function<bool()> step);
  // Runs work (a scan or a snapshot load, which builds the folder tree) and presses Stop once
  // the tree holds 50 nodes; returns the nodes the tree kept. Stop comes from the UI thread's
  // poll, which a loaded machine can hold back until the worker has built all fullTree nodes:
  // such a run proves nothing, so it is tried again (the boxes recorded so far cleared), a few
  // times at most.
  UINT StopOnceTheTreeGrows(const std::function<void()>& work, UINT fullTree);
  // Pumps the UI thread until the frame's worker has ended.
  void WaitForWorker();
  // Drags the sash above the output pane dy pixels down (up when negative) with the docking
  // area's own mouse events: a press on the sash, moves, a release.
  void DragSash(int dy);
  // The folder tree's node reached from the root by these labels; null (with a failure) when
  // there is none.
  HTREEITEM FolderNode(const std::vector<std::string>& labels);
  // The texts of the log list, in order.
  std::vector<WString> LogLines() const;
  // The folder tree, one line per item in display order: "text image data" and "x" when its
  // check box shows a check ("-" otherwise), indented by two blanks per level.
  std::vector<std::string> FolderTreeLines() const;

  WxDispatcher dispatcher_;
  wxTimer pollTimer_;
  std::function<bool()> pollStep_;
  bool pollStarted_ = false;
  UiDispatcher* previousDispatcher_ = nullptr;
};
